#pragma once
// How a long file operation reports its steps: the main window shows them in its status bar and
// progress bar, zelvane-cli on stderr.

#include <cstdint>
#include <string>

namespace zelvane {

class ProgressReporter {
 public:
  virtual ~ProgressReporter() = default;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetProgressRange(std::int64_t minimum, std::int64_t maximum) = 0;
  virtual void SetProgressValue(std::int64_t value) = 0;
  /// The failure's text; a window also beeps.
  virtual void ReportFailure(const std::string& why) { SetStatusText("Error: " + why); }
  /// True once the user asked the run to stop; long copies look at least every few MiB.
  virtual bool StopRequested() { return false; }
  /// Asked once the new file is complete, before it replaces the target. A window waits here for
  /// the answer to a stop question that is still open; false leaves the target as it was.
  virtual bool MayReplaceTarget() { return !StopRequested(); }
};

/// For callers that need no report (tests, fuzzing, benchmarks).
class SilentProgress final : public ProgressReporter {
 public:
  void SetStatusText(const std::string&) override {}
  void SetProgressRange(std::int64_t, std::int64_t) override {}
  void SetProgressValue(std::int64_t) override {}
};

}  // namespace zelvane
