// checksum and ips-create as a user runs them.
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelvane::test {
namespace {

// Gives each test its own temporary folder; Path turns a bare name into a path inside it.
class HeaderToolCommands : public testing::Test {
 protected:
  TempFolder folder;
  std::string Path(const std::string& name) const { return folder.Path(name); }
};

// A ROM whose words from 0x200 sum to 0x1234 + 0x5600 (odd length), stored checksum `stored`.
Bytes RomWithSum(std::uint16_t stored) {
  // 0x203 zero bytes. The words from 0x200 are 0x1234 and 0x56 padded to 0x5600, which sum to
  // 0x6834.
  Bytes rom(0x203, 0);
  // The stored checksum is big-endian at 0x18E and 0x18F.
  rom[0x18E] = static_cast<std::uint8_t>(stored >> 8);
  rom[0x18F] = static_cast<std::uint8_t>(stored);
  rom[0x200] = 0x12, rom[0x201] = 0x34, rom[0x202] = 0x56;
  return rom;
}

// Only files that could be checked get a stdout line; an image shorter than the header and a
// missing file are reported on stderr. The status is 1 when any file is wrong or unreadable, even
// if the others are ok.
TEST_F(HeaderToolCommands, ChecksumPrintsALineAFileAndFailsWhenAnyIsWrong) {
  WriteFile(Path("good.bin"), RomWithSum(0x6834));
  WriteFile(Path("bad.bin"), RomWithSum(0x0001));
  WriteFile(Path("short.bin"), Bytes(0x100, 0));
  const CliResult good = RunCli({"checksum", Path("good.bin")});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, Path("good.bin") + "\tstored 6834\tcomputed 6834\tok\n");

  const CliResult all =
      RunCli({"checksum", Path("good.bin"), Path("bad.bin"), Path("short.bin"), Path("none")});
  EXPECT_EQ(all.status, 1);
  EXPECT_EQ(all.out, Path("good.bin") + "\tstored 6834\tcomputed 6834\tok\n" + Path("bad.bin") +
                         "\tstored 0001\tcomputed 6834\twrong\n");
  EXPECT_NE(all.err.find("short.bin"), std::string::npos) << all.err;
  EXPECT_NE(all.err.find("none"), std::string::npos) << all.err;
  EXPECT_EQ(ReadFile(Path("bad.bin")), RomWithSum(0x0001)) << "checking never writes";
}

TEST_F(HeaderToolCommands, ChecksumFixWritesTheWordInPlaceAndSaysSo) {
  WriteFile(Path("bad.bin"), RomWithSum(0x0001));
  const CliResult fixed = RunCli({"checksum", "--fix", Path("bad.bin")});
  EXPECT_EQ(fixed.status, 0) << fixed.err;
  EXPECT_EQ(fixed.out, Path("bad.bin") + "\tstored 0001\tcomputed 6834\tfixed\n");
  // Stderr reports both the new word and the old one, and where the new one was written.
  EXPECT_NE(fixed.err.find("wrote 6834 over 0001 at 0x18E"), std::string::npos) << fixed.err;
  EXPECT_EQ(ReadFile(Path("bad.bin")), RomWithSum(0x6834));
  const CliResult again = RunCli({"checksum", Path("bad.bin")});
  EXPECT_EQ(again.status, 0);
  // The rewrite leaves nothing else in the folder. A directory given as the file fails with status
  // 1.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"bad.bin"})) << "no temporary file";

  std::filesystem::create_directory(Path("dir.bin"));
  EXPECT_EQ(RunCli({"checksum", "--fix", Path("dir.bin")}).status, 1);
}

// Root may write any file; a file without a write bit is still left as it is, as `set` leaves it.
TEST_F(HeaderToolCommands, ChecksumFixRefusesAReadOnlyFile) {
  const std::string path = Path("ro.bin");
  WriteFile(path, RomWithSum(0x0001));
  // Takes every write bit away, so --fix must refuse rather than rewrite.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const CliResult fixed = RunCli({"checksum", "--fix", path});
  EXPECT_EQ(fixed.status, 1);
  EXPECT_EQ(fixed.out, "");
  EXPECT_NE(fixed.err.find("cannot write " + path + ": the file is read-only"), std::string::npos)
      << fixed.err;
  EXPECT_EQ(ReadFile(path), RomWithSum(0x0001));
  // A refused fix leaves no temporary file behind either.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"ro.bin"}));
}

TEST_F(HeaderToolCommands, IpsCreateMakesAPatchThatIpsAppliesBack) {
  Bytes original = Pattern(0x30000, 4);
  Bytes modified = original;
  // Fills bytes 0x100–0x2FF with 0xFF and flips the lowest bit of the last byte. The second target
  // is a 0x20000-byte prefix, so the patch must also shorten the file.
  std::fill(modified.begin() + 0x100, modified.begin() + 0x300, 0xFF);
  modified[0x2FFFF] ^= 1;
  const Bytes shorter(original.begin(), original.begin() + 0x20000);
  WriteFile(Path("orig.bin"), original);
  WriteFile(Path("mod.bin"), modified);
  WriteFile(Path("short.bin"), shorter);
  for (const char* target : {"mod.bin", "short.bin"}) {
    const CliResult made = RunCli({"ips-create", Path("orig.bin"), Path(target), Path("p.ips")});
    ASSERT_EQ(made.status, 0) << made.err;
    // Everything from the last "IPS" onward must be exactly the closing message, so stderr must
    // end with it.
    EXPECT_EQ(made.err.substr(made.err.rfind("IPS")), "IPS Patch created.\n");
    const CliResult applied = RunCli({"ips", Path("orig.bin"), Path("p.ips"), Path("out.bin")});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(ReadFile(Path("out.bin")), ReadFile(Path(target))) << target;
  }
  // Naming the modified file as the patch output is refused, and the modified file keeps its
  // bytes.
  const CliResult refused =
      RunCli({"ips-create", Path("orig.bin"), Path("mod.bin"), Path("mod.bin")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(ReadFile(Path("mod.bin")), modified);
}

}  // namespace
}  // namespace zelvane::test
