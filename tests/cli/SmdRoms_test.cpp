// SMD copier images through identify, checksum, fields, set and the patch commands: the plain
// image's content shown, the SMD form kept on writing.
#include "tests/cli/CliRunner.h"
#include "tests/support/RomImages.h"
#include "tests/support/SmdImages.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::CliResult;
using test::ReadFile;
using test::RunCli;
using test::SmdOf;
using test::WriteFile;

// Each test starts with the same 32 KiB ROM in two forms: s1.bin plain and s1.smd as its SMD
// image.
class SmdRoms : public ::testing::Test {
 protected:
  SmdRoms() {
    WriteFile(Path("s1.bin"), plain_);
    WriteFile(Path("s1.smd"), SmdOf(plain_));
  }
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  // The output with the file's own path put in place of `path`.
  static std::string Named(std::string text, const std::string& path, const std::string& as) {
    for (std::size_t at; (at = text.find(path)) != std::string::npos;)
      text.replace(at, path.size(), as);
    return text;
  }

  test::TempFolder folder_;
  const Bytes plain_ = test::MakeSonic1Rom(0x8000);
};

TEST_F(SmdRoms, ReadingCommandsShowWhatTheBinShows) {
  for (const char* command : {"identify", "checksum", "fields"}) {
    const CliResult bin = RunCli({command, Path("s1.bin")});
    const CliResult smd = RunCli({command, Path("s1.smd")});
    EXPECT_EQ(smd.status, bin.status) << command << ": " << smd.err;
    EXPECT_EQ(Named(smd.out, Path("s1.smd"), "ROM"), Named(bin.out, Path("s1.bin"), "ROM"))
        << command;
  }
  // Reading commands leave the SMD file as it was.
  EXPECT_EQ(ReadFile(Path("s1.smd")), SmdOf(plain_));
}

TEST_F(SmdRoms, WritingCommandsWriteTheSmdOfWhatTheBinGets) {
  const std::vector<std::vector<std::string>> commands = {
      {"set", "FILE", "txtLevelSelect(2)=SMD EDIT", "chkShowTitleCards=0"},
      {"checksum", "--fix", "FILE"}};
  for (std::vector<std::string> args : commands) {
    const Bytes before = ReadFile(Path("s1.smd"));
    // The first kSmdHeaderSize bytes, checked after both runs to be kept.
    const Bytes header(before.begin(), before.begin() + kSmdHeaderSize);
    for (const std::string file : {"s1.bin", "s1.smd"}) {
      std::vector<std::string> run = args;
      // FILE stands for the file's path in each command.
      std::replace(run.begin(), run.end(), std::string("FILE"), Path(file));
      const CliResult result = RunCli(run);
      ASSERT_EQ(result.status, 0) << args[0] << " " << file << ": " << result.err;
    }
    const Bytes smd = ReadFile(Path("s1.smd"));
    // With the same command run on both forms, the smd must be exactly the SMD form of what the
    // bin became.
    EXPECT_EQ(smd, SmdOf(ReadFile(Path("s1.bin")))) << args[0];
    EXPECT_TRUE(std::equal(header.begin(), header.end(), smd.begin())) << "header kept";
  }
  // Without a change the comparisons above would hold trivially.
  EXPECT_NE(ReadFile(Path("s1.bin")), plain_) << "the commands changed something";
}

TEST_F(SmdRoms, MalformedSmdImagesAreRefusedAndLeftAsTheyWere) {
  const Bytes smd = SmdOf(plain_);
  Bytes longer = smd;
  // 100 extra bytes make the length not 512 plus a multiple of 16384.
  longer.resize(smd.size() + 100, 0);
  const Bytes headerOnly(smd.begin(), smd.begin() + kSmdHeaderSize);
  Bytes claimsFive = smd;
  // Setting byte 0 to 4 makes the header claim 5 blocks, against the 2 that the 32 KiB image
  // fills.
  claimsFive[0] = 4;
  struct {
    const char* what;
    Bytes file;
    const char* message;
  } const cases[] = {
      {"length", longer, "is not 512 + a multiple of 16384"},
      {"header only", headerOnly, "a header and no 16 KiB blocks"},
      {"block count", claimsFive, "its header says 5 blocks of 16 KiB, the file holds 2 blocks"},
  };
  const std::vector<std::vector<std::string>> commands = {{"identify", "FILE"},
                                                          {"checksum", "--fix", "FILE"},
                                                          {"fields", "FILE"},
                                                          {"set", "FILE", "chkShowTitleCards=0"},
                                                          {"patch", "FILE", "PATCH", "OUT"}};
  // One record that writes 0x4E at 0x000200, for the patch command.
  WriteFile(Path("p.ips"), {'P', 'A', 'T', 'C', 'H', 0, 2, 0, 0, 1, 0x4E, 'E', 'O', 'F'});
  for (const auto& c : cases) {
    WriteFile(Path("bad.smd"), c.file);
    for (std::vector<std::string> run : commands) {
      for (std::string& arg : run) {
        if (arg == "FILE") arg = Path("bad.smd");
        if (arg == "PATCH") arg = Path("p.ips");
        if (arg == "OUT") arg = Path("out.smd");
      }
      const CliResult result = RunCli(run);
      EXPECT_EQ(result.status, 1) << c.what << ", " << run[0];
      EXPECT_NE(result.err.find(c.message), std::string::npos)
          << c.what << ", " << run[0] << ": " << result.err;
      // Every command, even the writing ones, leaves the malformed file as it was.
      EXPECT_EQ(ReadFile(Path("bad.smd")), c.file) << c.what << ", " << run[0];
    }
  }
  // The listing shows that no refusal made out.smd or any other file.
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"bad.smd", "p.ips", "s1.bin", "s1.smd"}));
}

// An IPS patch of one record: `bytes` at `offset`.
Bytes Ips(std::uint32_t offset, const Bytes& bytes) {
  // The size is two bytes, high first, so a whole block fits: 16384 is written as 0x40, 0x00.
  Bytes patch = {'P',
                 'A',
                 'T',
                 'C',
                 'H',
                 static_cast<std::uint8_t>(offset >> 16),
                 static_cast<std::uint8_t>(offset >> 8),
                 static_cast<std::uint8_t>(offset),
                 static_cast<std::uint8_t>(bytes.size() >> 8),
                 static_cast<std::uint8_t>(bytes.size())};
  patch.insert(patch.end(), bytes.begin(), bytes.end());
  for (const char c : std::string("EOF")) patch.push_back(static_cast<std::uint8_t>(c));
  return patch;
}

TEST_F(SmdRoms, APatchedSmdIsWrittenAsAnSmdUnlessTheOutputIsNamedBin) {
  WriteFile(Path("edit.ips"), Ips(0x4001, {1, 2, 3}));
  // A block of 7s at 0x8000, the end of the 32 KiB image, so the image grows by exactly one block
  // to three.
  WriteFile(Path("grow.ips"), Ips(0x8000, Bytes(kSmdBlockSize, 7)));
  // One byte at the end gives 0x8001 bytes, which is not a whole number of blocks.
  WriteFile(Path("odd.ips"), Ips(0x8000, {9}));
  Bytes edited = plain_;
  edited[0x4001] = 1;
  edited[0x4002] = 2;
  edited[0x4003] = 3;
  Bytes grown = plain_;
  grown.resize(plain_.size() + kSmdBlockSize, 7);
  Bytes grownSmd = SmdOf(grown);
  const Bytes original = ReadFile(Path("s1.smd"));
  // The header kept, its count byte updated.
  std::copy(original.begin() + 1, original.begin() + kSmdHeaderSize, grownSmd.begin() + 1);
  // An output ending in .bin, here out.BIN, gets the plain image; the .smd outputs get the SMD
  // form.
  struct {
    std::vector<std::string> args;
    const char* output;
    Bytes expected;
  } const cases[] = {
      {{"ips", "s1.smd", "edit.ips", "out.smd"}, "out.smd", SmdOf(edited)},
      {{"ips", "s1.smd", "edit.ips", "out.BIN"}, "out.BIN", edited},
      {{"patch", "s1.smd", "edit.ips", "out2.smd"}, "out2.smd", SmdOf(edited)},
      {{"patch", "s1.smd", "grow.ips", "grown.smd"}, "grown.smd", grownSmd},
  };
  for (const auto& c : cases) {
    std::vector<std::string> run = {c.args[0]};
    for (std::size_t i = 1; i < c.args.size(); ++i) run.push_back(Path(c.args[i]));
    const CliResult result = RunCli(run);
    ASSERT_EQ(result.status, 0) << c.args[0] << " " << c.output << ": " << result.err;
    EXPECT_EQ(ReadFile(Path(c.output)), c.expected) << c.output;
  }
  const CliResult odd = RunCli({"patch", Path("s1.smd"), Path("odd.ips"), Path("odd.smd")});
  EXPECT_EQ(odd.status, 1);
  // The odd size cannot be written as SMD, so the message points to an output ending in .bin.
  EXPECT_NE(odd.err.find("ending in .bin"), std::string::npos) << odd.err;
  EXPECT_FALSE(std::filesystem::exists(Path("odd.smd")));
  // The source SMD stays as the fixture wrote it.
  EXPECT_EQ(ReadFile(Path("s1.smd")), SmdOf(plain_)) << "the ROM is never changed";
}

}  // namespace
}  // namespace zelvane
