#include "cli/CliSupport.h"

#include "common/Latin1.h"

#include <unistd.h>
#include <cerrno>
#include <iostream>

namespace zelvane::cli {

CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description,
                     std::function<int()> run) {
  CLI::App* command = app.add_subcommand(name, description);
  command->group("commands");
  command->get_help_ptr()->group("options");
  // CLI11 carries a command's exit status out of the parse as a RuntimeError, which it never
  // prints.
  command->callback([run = std::move(run)] {
    if (const int status = run(); status != 0) throw CLI::RuntimeError(status);
  });
  return command;
}

namespace {
int outputFailure = 0;
}  // namespace

void NoteStandardOutputFailure() {
  if (outputFailure == 0 && std::cout.bad()) outputFailure = errno;
}

int StandardOutputFailure() {
  return outputFailure;
}

void ReportError(const std::string& what, const std::string& why) {
  // Writing to stderr flushes stdout first; done here, a failure of it keeps its reason. Once
  // stdout has failed the flush does nothing, and errno says nothing of it.
  if (!std::cout.bad()) {
    std::cout.flush();
    NoteStandardOutputFailure();
  }
  std::cerr << "zelvane-cli: " << what << ": " << why << '\n';
}

// The tools' failure texts name files by their paths, bytes as the system gave them: converting
// them from Latin-1 would garble every name outside ASCII.
int ExitStatusOf(const std::string& command, const Status& result) {
  if (result.ok()) return 0;
  ReportError(command, result.error());
  return kFailed;
}

TerminalProgress::TerminalProgress() : drawBar_(::isatty(STDERR_FILENO) == 1) {}

TerminalProgress::~TerminalProgress() {
  EndBar();
}

void TerminalProgress::SetStatusText(const std::string& text) {
  EndBar();
  std::cerr << Latin1ToUtf8(text) << '\n';
}

void TerminalProgress::SetProgressRange(std::int64_t minimum, std::int64_t maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void TerminalProgress::SetProgressValue(std::int64_t value) {
  if (!drawBar_ || maximum_ <= minimum_ || value <= minimum_) return;
  const auto percent = static_cast<int>((value - minimum_) * 100 / (maximum_ - minimum_));
  if (percent == shown_) return;
  shown_ = percent;
  const int filled = percent * kWidth / 100;
  std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
            << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << percent << '%'
            << std::flush;
}

void TerminalProgress::EndBar() {
  if (shown_ >= 0) std::cerr << '\n';
  shown_ = -1;
}

}  // namespace zelvane::cli
