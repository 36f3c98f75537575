#pragma once
// The common ending of the file tools: the progress bar back at 0 of 0..100, then the closing
// status text, or the failure's text.

#include "common/Files.h"
#include "common/Status.h"
#include "utilities/core/Progress.h"

namespace zelvane {

inline constexpr const char* kStoppedByUser = "stopped; the target stays as it was";

/// Puts the finished file in place unless the run was stopped meanwhile.
inline Status ReplaceTarget(OutputFile& output, ProgressReporter& progress) {
  if (!progress.MayReplaceTarget()) return Status::Fail(kStoppedByUser);
  return output.Commit();
}

inline Status FinishTool(ProgressReporter& progress, Status result, const char* successText) {
  if (!result.ok()) progress.ReportFailure(result.error());
  progress.SetProgressValue(0);
  progress.SetProgressRange(0, 100);
  if (result.ok()) progress.SetStatusText(successText);
  return result;
}

}  // namespace zelvane
