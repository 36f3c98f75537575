// libpng, Nettle, libdivsufsort and ISA-L are loaded when a command first needs them, not at every
// start, and the maths library not at all: the dynamic loader's own account (LD_DEBUG=files) of
// one command of each kind. A library that cannot be loaded fails only the commands that need it,
// saying which; ISA-L's CRC has libdeflate's to fall back on.
#include "tests/cli/CliRunner.h"
#include "tests/support/RomImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zelvane::test {
namespace {

// The loader's first line about `library`, from "file=" on; "" when it did not load it.
std::string LoaderLine(const std::string& account, const std::string& library) {
  const std::size_t at = account.find("file=" + library);
  if (at == std::string::npos) return "";
  return account.substr(at, account.find('\n', at) - at);
}

// The file name the loader gave `library` ("libnettle.so.8"), or "" when it did not load it.
std::string FileNameOf(const std::string& account, const std::string& library) {
  const std::string line = LoaderLine(account, library);
  return line.empty() ? "" : line.substr(5, line.find(' ') - 5);
}

// The program run with `env` before it (such as "LD_LIBRARY_PATH=...").
CliResult RunWith(const std::string& env, const std::vector<std::string>& args) {
  std::vector<std::string> all = {env, kCli};
  all.insert(all.end(), args.begin(), args.end());
  return RunCli(all, "/usr/bin/env");
}

// How the loader came to load `library`: "needed" (linked), "dynamically" (at first use) or
// "" (not at all).
std::string HowLoaded(const std::string& account, const std::string& library) {
  const std::string line = LoaderLine(account, library);
  if (line.empty()) return "";
  if (line.find("dynamically loaded") != std::string::npos) return "dynamically";
  return line.find("needed by") != std::string::npos ? "needed" : line;
}

// Two images one byte apart in `folder`, for a patch to be made from.
std::pair<std::string, std::string> ImagePair(TempFolder& folder) {
  Bytes modified = MakeSonic3Rom();
  WriteFile(folder.Path("original.bin"), modified);
  modified[0x1000] ^= 0x5A;
  WriteFile(folder.Path("modified.bin"), modified);
  return {folder.Path("original.bin"), folder.Path("modified.bin")};
}

TEST(LoadedLibraries, OnlyTheCommandsThatUseThemLoadThem) {
  TempFolder folder;
  const std::string rom = folder.Path("s3.bin");
  WriteFile(rom, MakeSonic3Rom());
  const auto [original, modified] = ImagePair(folder);
  struct Case {
    std::vector<std::string> args;
    std::string png, nettle, divsufsort;
  };
  const std::string picture = folder.Path("stage.png");
  const Case cases[] = {
      {{"identify", rom}, "", "", ""},
      {{"identify", "--hash", rom}, "", "dynamically", ""},
      {{"stage-png", rom, "1", picture}, "dynamically", "", ""},
      {{"bps-create", original, modified, folder.Path("p.bps")}, "", "", "dynamically"},
      {{"--help"}, "", "", ""},
  };
  for (const Case& c : cases) {
    const CliResult r = RunWith("LD_DEBUG=files", c.args);
    ASSERT_EQ(r.status, 0) << c.args.front() << ": " << r.err;
    EXPECT_EQ(HowLoaded(r.err, "libpng16"), c.png) << c.args.front();
    EXPECT_EQ(HowLoaded(r.err, "libnettle"), c.nettle) << c.args.front();
    EXPECT_EQ(HowLoaded(r.err, "libdivsufsort"), c.divsufsort) << c.args.front();
    // The program calls nothing in the maths library (libpng needs it for itself); linked, it
    // would load with every command.
    EXPECT_EQ(LoaderLine(r.err, "libm.so").find("needed by " + kCli), std::string::npos)
        << c.args.front();
    // ISA-L serves the CRC of --hash when installed, and is never linked.
    EXPECT_NE(HowLoaded(r.err, "libisal"), "needed") << c.args.front();
  }
}

// A folder of empty files under the libraries' names stands for an installation that lacks them.
class BrokenLibraries : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(rom_, MakeSonic3Rom());
    std::tie(original_, modified_) = ImagePair(folder_);
    const CliResult hash = RunWith("LD_DEBUG=files", {"identify", "--hash", rom_});
    const CliResult picture = RunWith("LD_DEBUG=files", {"stage-png", rom_, "1", Path("x.png")});
    const CliResult patch =
        RunWith("LD_DEBUG=files", {"bps-create", original_, modified_, Path("x.bps")});
    nettle_ = FileNameOf(hash.err, "libnettle");
    isal_ = FileNameOf(hash.err, "libisal");
    png_ = FileNameOf(picture.err, "libpng16");
    divsufsort_ = FileNameOf(patch.err, "libdivsufsort");
    ASSERT_FALSE(nettle_.empty()) << hash.err;
    ASSERT_FALSE(png_.empty()) << picture.err;
    ASSERT_FALSE(divsufsort_.empty()) << patch.err;
  }
  std::string Path(const std::string& name) { return folder_.Path(name); }
  // The program with only `library` broken.
  CliResult RunBroken(const std::string& library, const std::vector<std::string>& args) {
    const std::string broken = Path("broken-" + library);
    std::filesystem::create_directories(broken);
    WriteFile(broken + "/" + library, {});
    return RunWith("LD_LIBRARY_PATH=" + broken, args);
  }

  TempFolder folder_;
  std::string rom_ = folder_.Path("s3.bin");
  std::string original_, modified_;
  std::string nettle_, isal_, png_, divsufsort_;
};

TEST_F(BrokenLibraries, OnlyTheCommandsThatNeedOneFailAndTheySayWhich) {
  const CliResult plain = RunBroken(nettle_, {"identify", rom_});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(plain.out.starts_with("S3\t")) << plain.out;

  const CliResult hash = RunBroken(nettle_, {"identify", "--hash", rom_});
  EXPECT_NE(hash.status, 0);
  EXPECT_NE(hash.err.find("cannot hash " + rom_ + ": cannot load " + nettle_), std::string::npos)
      << hash.err;

  const std::string picture = Path("stage.png");
  const CliResult stage = RunBroken(png_, {"stage-png", rom_, "1", picture});
  EXPECT_NE(stage.status, 0);
  EXPECT_NE(stage.err.find("cannot make the picture: cannot load " + png_), std::string::npos)
      << stage.err;
  EXPECT_FALSE(std::filesystem::exists(picture));

  const std::string patch = Path("made.bps");
  const CliResult made = RunBroken(divsufsort_, {"bps-create", original_, modified_, patch});
  EXPECT_NE(made.status, 0);
  EXPECT_NE(made.err.find("cannot make the patch: cannot load " + divsufsort_), std::string::npos)
      << made.err;
  EXPECT_FALSE(std::filesystem::exists(patch));
}

TEST_F(BrokenLibraries, WithoutIsaLTheCrcComesFromLibdeflateAlike) {
  if (isal_.empty()) GTEST_SKIP() << "this build has no ISA-L to do without";
  const CliResult usual = RunCli({"identify", "--hash", rom_});
  const CliResult without = RunBroken(isal_, {"identify", "--hash", rom_});
  ASSERT_EQ(usual.status, 0) << usual.err;
  EXPECT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(without.out, usual.out);
}

}  // namespace
}  // namespace zelvane::test
