#include "cli/Program.h"

#include "cli/CliSupport.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>

namespace zelvane::cli {
namespace {

const std::string kProgram = "zelvane-cli";

// Usage first, then what the command does, its arguments and its options. The usage line reads
// "usage: zelvane-cli lockon SK_ROM SECOND_ROM OUTPUT [--combine-dat FILE]": the arguments in
// their order, then the options a command has beyond --help.
class HelpFormatter final : public CLI::Formatter {
 public:
  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override {
    if (mode == CLI::AppFormatMode::Sub) return CLI::Formatter::make_help(app, name, mode);
    return make_usage(app, name) + "\n" + make_description(app) + make_positionals(app) +
           make_groups(app, mode) + make_subcommands(app, mode) + make_footer(app) + "\n";
  }

  std::string make_usage(const CLI::App* app, std::string name) const override {
    if (app->get_parent() == nullptr) {
      return "usage: " + name + " COMMAND [ARGUMENTS]\n       " + name +
             " [COMMAND] --help\n       " + name + " --version\n";
    }
    std::string usage = "usage: " + name;
    for (const CLI::Option* o :
         app->get_options([](const CLI::Option* o) { return o->get_positional(); }))
      usage += " " + make_option_usage(o);
    for (const CLI::Option* o : app->get_options()) {
      if (o->get_positional() || o == app->get_help_ptr()) continue;
      // A flag takes no value and has no type name to show.
      const std::string type = o->get_type_size() > 0 ? o->get_type_name() : std::string();
      usage += " [" + o->get_name() + (type.empty() ? "" : " " + type) + "]";
    }
    return usage + "\n";
  }

  // Every argument is a path; the usage line already shows which are needed.
  std::string make_option_opts(const CLI::Option* o) const override {
    return o->get_positional() ? std::string() : CLI::Formatter::make_option_opts(o);
  }
};

const CLI::App* ChosenCommand(const CLI::App* app) {
  while (!app->get_subcommands().empty()) app = app->get_subcommands().front();
  return app;
}

// What is left over names no command; with nothing left over, no command was given.
std::string TopLevelFailure(const CLI::App* app, const CLI::Error& error) {
  const std::vector<std::string> extra = app->remaining();
  if (!extra.empty()) {
    return (extra.front().starts_with('-') ? "unknown option: " : "unknown command: ") +
           extra.front();
  }
  if (error.get_name() == "RequiredError") return "no command given";
  return error.what();
}

// Wrong arguments: the usage of the command that was meant, then what was wrong.
std::string UsageFailure(const CLI::App* app, const CLI::Error& error) {
  const CLI::App* command = ChosenCommand(app);
  if (command == app) return app->help() + kProgram + ": " + TopLevelFailure(app, error) + "\n";
  const std::string name = kProgram + " " + command->get_name();
  const auto formatter = std::dynamic_pointer_cast<CLI::Formatter>(command->get_formatter());
  const std::string usage = formatter ? formatter->make_usage(command, name) : std::string();
  return usage + kProgram + ": " + command->get_name() + ": " + error.what() + "\n";
}

// A closed standard stream: its number is given to /dev/null so that no file a command opens takes
// it (status texts would land in the ROM being written). Writing to a closed stdout still fails.
class ClosedOutput final : public std::streambuf {};

bool HoldClosedStandardStreams() {
  bool stdoutClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
    stdoutClosed = stdoutClosed || fd == STDOUT_FILENO;
  }
  return stdoutClosed;
}

// Output that could not be written is a failure, not a success: a full disk, a closed stdout.
int CheckStandardOutput(int status, bool stdoutClosed) {
  errno = 0;
  std::cout.flush();
  int error = errno;
  if (std::fflush(stdout) != 0) error = errno;
  if (!std::cout.bad() && std::ferror(stdout) == 0 && error == 0) return status;
  int reason = stdoutClosed ? EBADF : error;
  if (reason == 0) reason = StandardOutputFailure();
  ReportError("cannot write to standard output",
              reason != 0 ? std::strerror(reason) : "some of the output was lost");
  return status == 0 ? kFailed : status;
}

int Parse(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
    return 0;
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    // --help, --version and a command's own status keep theirs; CLI11's codes for wrong
    // arguments all become one.
    if (status == 0 || error.get_name() == "RuntimeError") return status;
    return kUsageError;
  } catch (const std::exception& failure) {
    // Caught rather than left to abort, so that every open output removes its temporary file.
    ReportError("failed", failure.what());
    return kFailed;
  }
}

}  // namespace

void SetUpProgram(CLI::App& app) {
  app.name(kProgram);
  app.description("The file tools of Zelvane without windows.");
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->label("Positionals", "arguments");
  app.formatter(formatter);
  app.option_defaults()->group("options");
  app.set_version_flag("--version", kProgram + " " + ZELVANE_VERSION, "Show the version and exit");
  app.set_help_flag("-h,--help", "Show this help and exit");
  app.require_subcommand(1);
  app.failure_message(UsageFailure);
}

int RunProgram(CLI::App& app, int argc, char** argv) {
  static ClosedOutput closedOutput;
  const bool stdoutClosed = HoldClosedStandardStreams();
  if (stdoutClosed) std::cout.rdbuf(&closedOutput);
  return CheckStandardOutput(Parse(app, argc, argv), stdoutClosed);
}

}  // namespace zelvane::cli
