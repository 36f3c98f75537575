// libpng, Nettle and ISA-L are loaded when a command first needs them, not at every start: the
// dynamic loader's own account (LD_DEBUG=files) of one command of each kind.
#include "tests/cli/CliRunner.h"
#include "tests/support/RomImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvane::test {
namespace {

// How the loader came to load `library`: "needed" (linked), "dynamically" (at first use) or
// "" (not at all).
std::string HowLoaded(const std::string& account, const std::string& library) {
  const std::size_t at = account.find("file=" + library);
  if (at == std::string::npos) return "";
  const std::size_t end = account.find('\n', at);
  const std::string line = account.substr(at, end - at);
  if (line.find("dynamically loaded") != std::string::npos) return "dynamically";
  return line.find("needed by") != std::string::npos ? "needed" : line;
}

TEST(LoadedLibraries, OnlyTheCommandsThatUseThemLoadThem) {
  TempFolder folder;
  const std::string rom = folder.Path("s3.bin");
  WriteFile(rom, MakeSonic3Rom());
  struct Case {
    std::vector<std::string> args;
    std::string png, nettle;
  };
  const std::string picture = folder.Path("stage.png");
  const Case cases[] = {
      {{"identify", rom}, "", ""},
      {{"identify", "--hash", rom}, "", "dynamically"},
      {{"stage-png", rom, "1", picture}, "dynamically", ""},
      {{"--help"}, "", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"LD_DEBUG=files", kCli};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = RunCli(args, "/usr/bin/env");
    ASSERT_EQ(r.status, 0) << c.args.front() << ": " << r.err;
    EXPECT_EQ(HowLoaded(r.err, "libpng16"), c.png) << c.args.front();
    EXPECT_EQ(HowLoaded(r.err, "libnettle"), c.nettle) << c.args.front();
    // ISA-L serves the CRC of --hash when installed, and is never linked.
    EXPECT_NE(HowLoaded(r.err, "libisal"), "needed") << c.args.front();
  }
}

}  // namespace
}  // namespace zelvane::test
