/*
 * Checks that --help, for the program and for each command, prints to stdout with the usage line
 * first, leaves stderr empty and exits with 0. It also checks that the general help lists every
 * command, and that each listed command is found on its own with a usage naming it. The last test
 * checks that --version prints the program name and the version macro.
 */
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zelvane::test {
namespace {

struct HelpCase {
  std::vector<std::string> args;
  // Compared with everything before the first newline, or with the whole output if there is none.
  const char* usage;  // the first line of the help
};

class Help : public testing::TestWithParam<HelpCase> {};

TEST_P(Help, GoesToStdoutWithTheUsageFirstAndExits0) {
  const CliResult r = RunCli(GetParam().args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), GetParam().usage) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    EachCommand, Help,
    testing::Values(
        HelpCase{{"--help"}, "usage: zelvane-cli COMMAND [ARGUMENTS]"},
        HelpCase{{"identify", "--help"}, "usage: zelvane-cli identify FILE... [--hash]"},
        HelpCase{{"smd2bin", "-h"}, "usage: zelvane-cli smd2bin SMD BIN"},
        HelpCase{{"bin2smd", "--help"}, "usage: zelvane-cli bin2smd BIN SMD"},
        HelpCase{{"ips", "a", "--help"},
                 "usage: zelvane-cli ips ROM PATCH OUTPUT [--fix-checksum]"},
        HelpCase{{"ups", "--help"},
                 "usage: zelvane-cli ups ROM PATCH OUTPUT [--ignore-checksum] [--fix-checksum]"},
        HelpCase{{"patch-info", "--help"}, "usage: zelvane-cli patch-info PATCH [ROM]"},
        HelpCase{{"lockon", "--help"},
                 "usage: zelvane-cli lockon SK_ROM SECOND_ROM OUTPUT "
                 "[--combine-dat FILE] [--fix-checksum]"}));

TEST(Help, ListsEveryCommand) {
  const CliResult r = RunCli({"--help"});
  for (const char* command :
       {"identify", "smd2bin", "bin2smd", "ips", "lockon", "ups", "patch-info"})
    EXPECT_NE(r.out.find("\n  " + std::string(command) + " "), std::string::npos) << command;
}

// A command named first is set up alone; every command --help lists must still be found that
// way, with its own usage.
TEST(Help, EveryListedCommandIsFoundWhenNamedFirst) {
  const CliResult all = RunCli({"--help"});
  // Starts reading at the "commands:" line. The getline below consumes that line, and the loop
  // reads indented lines until the first line that is not indented.
  std::istringstream lines(all.out.substr(all.out.find("\ncommands:\n") + 1));
  std::string line;
  std::getline(lines, line);
  int listed = 0;
  while (std::getline(lines, line) && line.starts_with("  ")) {
    // The command is the text between the two-space indent and the next space.
    const std::string command = line.substr(2, line.find(' ', 2) - 2);
    const CliResult r = RunCli({command, "--help"});
    EXPECT_EQ(r.status, 0) << command << ": " << r.err;
    EXPECT_TRUE(r.out.starts_with("usage: zelvane-cli " + command + " ")) << r.out;
    ++listed;
  }
  // Guards against the parse finding no commands or only a few, which would make the loop check
  // nothing.
  EXPECT_GE(listed, 17);
}

TEST(Version, PrintsTheProgramAndItsVersion) {
  const CliResult r = RunCli({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "zelvane-cli " ZELVANE_VERSION "\n");
}

}  // namespace
}  // namespace zelvane::test
