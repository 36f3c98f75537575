// The file tools on the command line: status texts on stderr, a progress bar when it is a terminal.
#include "shell/cli/Commands.h"
#include "shell/core/RomCatalog.h"
#include "utilities/core/IpsPatch.h"
#include "utilities/core/LockOn.h"
#include "utilities/core/SmdBin.h"

#include <unistd.h>
#include <climits>
#include <iostream>

namespace zelvane::cli {
namespace {

// Draws a 40-column bar on stderr that redraws in place with a carriage return; status lines and
// failures first end the bar's line so they start on a fresh one.
class TerminalProgress final : public ProgressReporter {
 public:
  // With stderr redirected to a file or pipe, no bar is drawn and only the status texts go out.
  TerminalProgress() : drawBar_(::isatty(STDERR_FILENO) == 1) {}
  ~TerminalProgress() override { EndBar(); }

  void SetStatusText(const std::string& text) override {
    EndBar();
    std::cerr << Latin1ToUtf8(text) << '\n';
  }
  void SetProgressRange(std::int64_t minimum, std::int64_t maximum) override {
    minimum_ = minimum;
    maximum_ = maximum;
  }
  void SetProgressValue(std::int64_t value) override {
    // Nothing is drawn for an empty or reversed range, which also keeps the division below from
    // dividing by zero, nor for a value at or below the minimum.
    if (!drawBar_ || maximum_ <= minimum_ || value <= minimum_) return;
    // With range 0 to 2000 and value 500: 500*100/2000 = 25 percent, and 25*40/100 = 10 filled
    // columns of 40.
    const auto percent = static_cast<int>((value - minimum_) * 100 / (maximum_ - minimum_));
    // Redraws only when the whole percent changes, so many small steps do not rewrite the line
    // each time.
    if (percent == shown_) return;
    shown_ = percent;
    const int filled = percent * kWidth / 100;
    std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
              << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << percent
              << '%' << std::flush;
  }
  // The command reports failures itself, in the program's own form.
  void ReportFailure(const std::string&) override { EndBar(); }

 private:
  static constexpr int kWidth = 40;
  // Ends the bar's line only if a bar was drawn; shown_ is -1 while no bar is on the current line.
  void EndBar() {
    if (shown_ >= 0) std::cerr << '\n';
    shown_ = -1;
  }
  bool drawBar_;
  std::int64_t minimum_ = 0;
  std::int64_t maximum_ = 100;
  int shown_ = -1;
};

// Usage errors exit with status 2, failures of the tool itself with 1.
int Usage(const char* synopsis) {
  std::cerr << "usage: zelvane-cli " << synopsis << '\n';
  return 2;
}

// The tools' failure texts name files by their paths, bytes as the system gave them: converting
// them from Latin-1 would garble every name outside ASCII.
int Finish(const char* command, const Status& result) {
  if (result.ok()) return 0;
  ReportError(command, result.error());
  return 1;
}

// readlink does not end the name with a zero, so the string is built from the returned length,
// with one byte of the buffer left free. On failure, or for a name without '/', the current folder
// "." is used.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string program(path, static_cast<std::size_t>(length));
  const auto slash = program.find_last_of('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

// The three paths and the optional --combine-dat FILE, in any order.
bool ParseLockOnArgs(const Args& args, LockOnJob& job) {
  Args paths;
  // COMBINE.DAT beside the program is the default; a later --combine-dat replaces it.
  job.combineDat = ProgramFolder() + "/COMBINE.DAT";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--combine-dat") {
      // --combine-dat as the last argument, with no file after it, is a usage error.
      if (++i == args.size()) return false;
      job.combineDat = args[i];
    } else {
      paths.push_back(args[i]);
    }
  }
  // Order among the paths decides their roles: the first is knucklesRom, then secondRom, then the
  // output.
  if (paths.size() != 3) return false;
  job.knucklesRom = paths[0];
  job.secondRom = paths[1];
  job.output = paths[2];
  return true;
}

// Only the code is wanted; the serial is read and dropped.
bool Identify(const std::string& path, std::string& code) {
  std::string serial;
  if (IdentifyRomFile(path, code, serial)) return true;
  ReportError("lockon", "cannot open " + path + " for reading");
  return false;
}

}  // namespace

int RunSmdToBin(const Args& args) {
  if (args.size() != 2) return Usage("smd2bin SMD BIN");
  TerminalProgress progress;
  return Finish("smd2bin", ConvertSmdToBin(args[0], args[1], progress));
}

int RunBinToSmd(const Args& args) {
  if (args.size() != 2) return Usage("bin2smd BIN SMD");
  TerminalProgress progress;
  return Finish("bin2smd", ConvertBinToSmd(args[0], args[1], progress));
}

int RunIps(const Args& args) {
  if (args.size() != 3) return Usage("ips ROM PATCH OUTPUT");
  TerminalProgress progress;
  return Finish("ips", ApplyIpsPatch(args[0], args[1], args[2], progress));
}

int RunLockOn(const Args& args) {
  LockOnJob job;
  if (!ParseLockOnArgs(args, job)) {
    return Usage("lockon SK_ROM SECOND_ROM OUTPUT [--combine-dat FILE]");
  }
  std::string firstCode;
  // The second ROM is not read when the first cannot be opened; its code goes straight into the
  // job.
  if (!Identify(job.knucklesRom, firstCode) || !Identify(job.secondRom, job.secondCode)) return 1;
  // A refusal text comes back in Latin-1 and is converted before printing, unlike the tools' own
  // failures.
  if (const auto refusal = CheckFirstLockOnRom(firstCode)) {
    ReportError("lockon", Latin1ToUtf8(*refusal));
    return 1;
  }
  TerminalProgress progress;
  return Finish("lockon", CreateLockOnRom(job, progress));
}

}  // namespace zelvane::cli
