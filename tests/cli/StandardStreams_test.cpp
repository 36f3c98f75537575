// Output that could not be written is a failure, not a success, and says why; and a closed
// standard stream never lets one file's bytes land in another.
#include "tests/cli/CliRunner.h"
#include "utilities/core/SmdBin.h"

#include <gtest/gtest.h>

namespace zelvane::test {
namespace {

struct StreamCase {
  const char* name;
  std::vector<std::string> args;  // "ROM" stands for a ROM image in the test folder
  Streams streams;
  int status;
  const char* err;  // the end of stderr, when it is captured
};

// More lines than the output's buffer holds, then a file that cannot be read: its report comes
// between the write that failed and the check at the end.
std::vector<std::string> FullBufferThenAMissingFile() {
  std::vector<std::string> args(1500, "ROM");
  args.insert(args.begin(), "identify");
  args.push_back("missing.bin");
  return args;
}

class StandardStreams : public testing::TestWithParam<StreamCase> {};

TEST_P(StandardStreams, LostOutputFailsAndNothingElseDoes) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer's runtime opens files of its own before main, and takes a closed descriptor.
  if (GetParam().status == 0 && GetParam().streams.out == ">&-") {
    GTEST_SKIP() << "a closed stdout is taken by the sanitizer's runtime";
  }
#endif
  TempFolder folder;
  const Bytes rom = Sonic3Rom();
  WriteFile(folder.Path("rom.bin"), rom);
  std::vector<std::string> args;
  for (const std::string& a : GetParam().args)
    args.push_back(a == "ROM" ? folder.Path("rom.bin") : a);
  if (args.front() == "bin2smd") args.push_back(folder.Path("rom.smd"));

  const CliResult r = RunCli(args, kCli, GetParam().streams);
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  const std::string err = GetParam().err;
  EXPECT_TRUE(r.err.size() >= err.size() && r.err.ends_with(err)) << r.err;
  EXPECT_EQ(ReadFile(folder.Path("rom.bin")), rom);
  if (args.front() == "bin2smd") {
    const Bytes smd = ReadFile(folder.Path("rom.smd"));
    ASSERT_EQ(smd.size(), kSmdHeaderSize + rom.size());  // no status text slipped in
  }
}

INSTANTIATE_TEST_SUITE_P(
    Redirections, StandardStreams,
    testing::Values(
        StreamCase{"IdentifyToAFullDisk",
                   {"identify", "ROM"},
                   {.out = ">/dev/full"},
                   1,
                   "zelvane-cli: cannot write to standard output: No space left on device\n"},
        StreamCase{"IdentifyToADiskThatFillsMidway",
                   FullBufferThenAMissingFile(),
                   {.out = ">/dev/full"},
                   1,
                   "zelvane-cli: cannot write to standard output: No space left on device\n"},
        StreamCase{"IdentifyToAClosedStdout",
                   {"identify", "ROM"},
                   {.out = ">&-"},
                   1,
                   "zelvane-cli: cannot write to standard output: Bad file descriptor\n"},
        StreamCase{"HelpToAFullDisk",
                   {"--help"},
                   {.out = ">/dev/full"},
                   1,
                   "zelvane-cli: cannot write to standard output: No space left on device\n"},
        StreamCase{"ConversionWritesNothingToStdout",
                   {"bin2smd", "ROM"},
                   {.out = ">&-"},
                   0,
                   "BIN File converted successfully.\n"},
        StreamCase{"ConversionWithStdinAndStderrClosed",
                   {"bin2smd", "ROM"},
                   {.in = "<&-", .err = "2>&-"},
                   0,
                   ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelvane::test
