#pragma once
// The common ending of the file tools: the progress bar back at 0 of 0..100, then the closing
// status text, or the failure's text.

#include "common/Status.h"
#include "utilities/core/Progress.h"

namespace zelvane {

inline Status FinishTool(ProgressReporter& progress, Status result, const char* successText) {
  if (!result.ok()) progress.ReportFailure(result.error());
  progress.SetProgressValue(0);
  progress.SetProgressRange(0, 100);
  if (result.ok()) progress.SetStatusText(successText);
  return result;
}

}  // namespace zelvane
