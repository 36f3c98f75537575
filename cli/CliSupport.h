#pragma once
// What the commands of zelvane-cli share: registration, failure reports and the progress display.
// Exit status: 0 done, 1 failed (reason on stderr), 2 wrong arguments (usage on stderr).

#include "common/Status.h"
#include "common/TextHelpers.h"
#include "utilities/core/Progress.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zelvane::cli {

inline constexpr int kFailed = 1;
inline constexpr int kUsageError = 2;

/// Adds the command `name`. `run` is called once its arguments are parsed and gives the exit
/// status; it reports its own failures.
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description,
                     std::function<int()> run);

/// Prints "zelvane-cli: <what>: <why>" on stderr, after what is waiting for stdout.
void ReportError(const std::string& what, const std::string& why);

/// Keeps the system's reason when stdout has just failed, for the check at the end: by then
/// the calls made in between may have replaced it. Call it right after writing to stdout.
void NoteStandardOutputFailure();
/// The reason kept above; 0 when stdout has not failed.
int StandardOutputFailure();

/// 0 for success; otherwise reports the failure as "zelvane-cli: <command>: <why>" and gives 1.
int ExitStatusOf(const std::string& command, const Status& result);

/// Status texts on stderr, one a line, and a progress bar when stderr is a terminal.
class TerminalProgress final : public ProgressReporter {
 public:
  TerminalProgress();
  ~TerminalProgress() override;

  void SetStatusText(const std::string& text) override;
  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override;
  void SetProgressValue(std::int64_t value) override;
  // The command reports failures itself, in the program's own form.
  void ReportFailure(const std::string&) override { EndBar(); }

 private:
  static constexpr int kWidth = 40;
  void EndBar();
  bool drawBar_;
  std::int64_t minimum_ = 0;
  std::int64_t maximum_ = 100;
  int shown_ = -1;
};

}  // namespace zelvane::cli
