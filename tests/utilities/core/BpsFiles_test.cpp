/*
 * Applies a BPS patch from files on disk through ApplyBpsPatch, then checks the output file, that
 * the inputs are unchanged, what reached the progress, and which files remain in the temporary
 * folder. Before each test the fixture writes a ROM and a patch that sets two of its bytes. Run
 * applies them to whichever output path a test names. The failing cases also check that an output
 * already there keeps its bytes and that no further file appears beside the inputs.
 */
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/BpsTestPatch.h"
#include "utilities/core/BpsPatch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvane {
namespace {

using test::BpsTestPatch;
using test::TempFolder;

const Bytes kRom = test::Pattern(0x2000, 4);

// The target the patch makes: kRom with 0x4E and 0x71 at 0x100 and 0x101.
Bytes Patched() {
  Bytes t = kRom;
  t[0x100] = 0x4E;
  t[0x101] = 0x71;
  return t;
}

// Reads 0x100 source bytes, writes the two new ones, then reads the remaining 0x1EFE, so the
// actions add up to 0x100 + 2 + 0x1EFE = 0x2000 bytes, the whole target; Finish is given both
// images for the checksums that close the patch.
Bytes Patch() {
  return BpsTestPatch(0x2000, 0x2000)
      .SourceRead(0x100)
      .TargetRead({0x4E, 0x71})
      .SourceRead(0x1EFE)
      .Finish(kRom, Patched());
}

class BpsFiles : public testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile(folder_.Path("rom.bin"), kRom);
    test::WriteFile(folder_.Path("hack.bps"), Patch());
  }
  // Every call reports to the same progress_, so after several runs in one test back() holds what
  // the last run reported.
  Status Run(const std::string& output, BpsOptions options = {}) {
    return ApplyBpsPatch(folder_.Path("rom.bin"), folder_.Path("hack.bps"), output, options,
                         progress_);
  }
  TempFolder folder_;
  test::RecordingProgress progress_;
};

TEST_F(BpsFiles, WritesTheCopyAndLeavesTheRom) {
  ASSERT_TRUE(Run(folder_.Path("out.bin")).ok());
  EXPECT_EQ(test::ReadFile(folder_.Path("out.bin")), Patched());
  EXPECT_EQ(test::ReadFile(folder_.Path("rom.bin")), kRom);
  EXPECT_EQ(progress_.statuses.front(), "Patching ROM...");
  EXPECT_EQ(progress_.statuses.back(), "ROM Patched.");
  // After a success the last range reported is 0 to 100, and the bar is last set back to 0.
  EXPECT_EQ(progress_.ranges.back(), (std::pair<std::int64_t, std::int64_t>(0, 100)));
  EXPECT_EQ(progress_.values.back(), 0);
}

TEST_F(BpsFiles, OutputThatIsAnInputIsRefused) {
  EXPECT_FALSE(Run(folder_.Path("rom.bin")).ok());
  EXPECT_FALSE(Run(folder_.Path("hack.bps")).ok());
  EXPECT_EQ(test::ReadFile(folder_.Path("rom.bin")), kRom);
  EXPECT_EQ(test::ReadFile(folder_.Path("hack.bps")), Patch());
}

TEST_F(BpsFiles, WrongRomLeavesNoOutputAndAnExistingTargetAsItWas) {
  Bytes other = kRom;
  // One flipped byte gives another CRC32 for the same size, and the error must name the CRC32 the
  // patch expects, that of kRom.
  other[5] ^= 0xFF;
  test::WriteFile(folder_.Path("rom.bin"), other);
  test::WriteFile(folder_.Path("out.bin"), {1, 2, 3});
  const Status result = Run(folder_.Path("out.bin"));
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("it expects CRC32 " + test::HexCrc(test::ReferenceCrc32(kRom))),
            std::string::npos);
  EXPECT_EQ(progress_.statuses.back(), "Error: " + result.error());
  EXPECT_EQ(test::ReadFile(folder_.Path("out.bin")), (Bytes{1, 2, 3}));
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"rom.bin", "hack.bps", "out.bin"}));
  // Ignoring the checksums lets the same ROM through, and since byte 5 lies in the first
  // SourceRead, the output keeps the flipped byte.
  BpsOptions anyway;
  anyway.ignoreChecksums = true;
  ASSERT_TRUE(Run(folder_.Path("out.bin"), anyway).ok());
  Bytes expected = Patched();
  expected[5] ^= 0xFF;
  EXPECT_EQ(test::ReadFile(folder_.Path("out.bin")), expected);
}

// The target's checksum is taken while the output is written, a mebibyte at a time: a wrong one
// must still leave nothing behind, and a right one must add up across the pieces.
TEST_F(BpsFiles, AWrongTargetChecksumLeavesNoOutputWhateverTheSize) {
  // The larger size, 2,621,443 bytes, is two whole mebibytes and part of a third, so the checksum
  // has to be carried across pieces, the last of them short.
  for (const std::size_t size : {std::size_t{0x2000}, std::size_t{(5 << 19) + 3}}) {
    const Bytes rom = test::Pattern(size, 6);
    const std::uint32_t crc = test::ReferenceCrc32(rom);
    test::WriteFile(folder_.Path("rom.bin"), rom);
    test::WriteFile(folder_.Path("out.bin"), {1, 2, 3});
    // A SourceRead of the whole size makes the target equal the ROM, so its CRC32 is crc, while
    // the patch claims crc ^ 1.
    test::WriteFile(folder_.Path("hack.bps"),
                    BpsTestPatch(size, size).SourceRead(size).Finish(crc, crc ^ 1));
    const Status wrong = Run(folder_.Path("out.bin"));
    ASSERT_FALSE(wrong.ok()) << size;
    EXPECT_NE(wrong.error().find("the patched ROM has CRC32 " + test::HexCrc(crc)),
              std::string::npos)
        << wrong.error();
    EXPECT_EQ(test::ReadFile(folder_.Path("out.bin")), (Bytes{1, 2, 3}));
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"rom.bin", "hack.bps", "out.bin"}));

    // The same patch with the right target checksum must succeed and replace the old three bytes.
    test::WriteFile(folder_.Path("hack.bps"),
                    BpsTestPatch(size, size).SourceRead(size).Finish(crc, crc));
    ASSERT_TRUE(Run(folder_.Path("out.bin")).ok()) << size;
    EXPECT_EQ(test::ReadFile(folder_.Path("out.bin")), rom);
  }
}

TEST_F(BpsFiles, OnlyARegularFileBeginningWithBps1IsTakenForAPatch) {
  EXPECT_TRUE(IsBpsPatchFile(folder_.Path("hack.bps")));
  EXPECT_FALSE(IsBpsPatchFile(folder_.Path("rom.bin")));
  EXPECT_FALSE(IsBpsPatchFile(folder_.Path("missing.bps")));
  // Three bytes are one fewer than the four of BPS1.
  test::WriteFile(folder_.Path("short.bps"), {'B', 'P', 'S'});
  EXPECT_FALSE(IsBpsPatchFile(folder_.Path("short.bps")));
  ASSERT_EQ(::mkfifo(folder_.Path("fifo.bps").c_str(), 0600), 0);
  EXPECT_FALSE(IsBpsPatchFile(folder_.Path("fifo.bps")));  // and does not block
}

TEST_F(BpsFiles, AFifoOrAFolderAsThePatchIsRefused) {
  ASSERT_EQ(::mkfifo(folder_.Path("fifo.bps").c_str(), 0600), 0);
  std::filesystem::create_directory(folder_.Path("dir.bps"));
  for (const char* patch : {"fifo.bps", "dir.bps", "missing.bps"}) {
    const Status result = ApplyBpsPatch(folder_.Path("rom.bin"), folder_.Path(patch),
                                        folder_.Path("out.bin"), {}, progress_);
    EXPECT_FALSE(result.ok()) << patch;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("out.bin")));
}

}  // namespace
}  // namespace zelvane
