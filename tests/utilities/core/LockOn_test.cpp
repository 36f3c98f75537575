/*
 * Tests the lock-on combiner. From a ROM code, lookups name the combination, choose a picture key
 * and check the first ROM. CreateLockOnRom writes a cleaned Sonic & Knuckles image followed by the
 * second ROM and, for some codes, extra data. The parameterised fixture writes all three input
 * files, predicts the combined bytes and the ordered status texts for each second-ROM code, and
 * compares them with what is written. The failure and stop tests check that an error or a stop
 * leaves the target as it was and the folder free of new files, and that copy progress moves in
 * bounded steps.
 */
#include "utilities/core/LockOn.h"
#include "catalog/RomChecksum.h"
#include "common/Hex.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::RecordingProgress;
using test::TempFolder;
using test::WriteFile;

// S1, S1R2, S2 and S3 name combinations, S3BH gives the unknown one, and every other code here,
// including "?" and "SK", gives SO.
TEST(LockOnPrediction, NamesTheCombinationFromTheSecondRom) {
  struct {
    const char* code;
    LockOnPrediction expected;
  } const cases[] = {
      {"S1", {"S1K", "Full 3-D Special Stage"}},
      {"S1R2", {"S1K", "Full 3-D Special Stage"}},
      {"S2", {"S2K", "Knuckles in Sonic the Hedgehog 2"}},
      {"S3", {"S3K", "Sonic the Hedgehog 3 & Knuckles"}},
      {"S3BH", {"U", "Unknown"}},
      {"S1BH", {"SO", "Single 3-D Special Stage"}},
      {"S2v1.54", {"SO", "Single 3-D Special Stage"}},
      {"SK", {"SO", "Single 3-D Special Stage"}},
      {"?", {"SO", "Single 3-D Special Stage"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PredictLockOn(c.code), c.expected) << c.code;
}

// Variant codes fold to their base picture key, and "?" has none.
TEST(LockOnPrediction, PicturesOfSelectedRoms) {
  EXPECT_EQ(RomPictureKey("S1R2"), "S1");
  EXPECT_EQ(RomPictureKey("S1BH"), "S1");
  EXPECT_EQ(RomPictureKey("S3BH"), "S3");
  EXPECT_EQ(RomPictureKey("SSBB"), "SSB");
  EXPECT_EQ(RomPictureKey("SSBJ"), "SSB");
  EXPECT_EQ(RomPictureKey("S3K"), "S3K");
  EXPECT_EQ(RomPictureKey("U"), "U");
  EXPECT_EQ(RomPictureKey("?"), std::nullopt);
}

// Among these codes only "SK" passes; the message names the chosen ROM, and "?" is called Unknown
// ROM.
TEST(LockOnPrediction, OnlySonicAndKnucklesGoesFirst) {
  EXPECT_EQ(CheckFirstLockOnRom("SK"), std::nullopt);
  EXPECT_EQ(CheckFirstLockOnRom("S2"),
            "The first ROM must be Sonic & Knuckles.\nYou have selected Sonic the Hedgehog 2.");
  EXPECT_EQ(CheckFirstLockOnRom("S3K"),
            "The first ROM must be Sonic & Knuckles.\nYou have "
            "selected Sonic the Hedgehog 3 & Knuckles.");
  EXPECT_EQ(CheckFirstLockOnRom("?"),
            "The first ROM must be Sonic & Knuckles.\nYou have selected Unknown ROM.");
}

// The 12 bytes expected at 0x1B0 when the second ROM is S3.
const Bytes kSram = {0x52, 0x41, 0xF8, 0x20, 0x00, 0x20, 0x00, 0x01, 0x00, 0x20, 0x03, 0xFF};

// sram: the expected image carries kSram; secondary: COMBINE.DAT is appended after the second ROM.
struct CombineCase {
  const char* code;
  bool sram;
  bool secondary;
};

class LockOnFiles : public testing::TestWithParam<CombineCase> {
 protected:
  // COMBINE.DAT is written for every case, so only the code decides whether it is appended.
  void SetUp() override {
    WriteFile(job.knucklesRom, knuckles);
    WriteFile(job.secondRom, second);
    WriteFile(job.combineDat, secondary);
    job.secondCode = GetParam().code;
  }
  // The Sonic & Knuckles ROM with the bytes at 0x3B5 and 0x433 changed by cleaning, kSram at 0x1B0
  // for S3, then the whole second ROM and, for S2, COMBINE.DAT.
  Bytes Expected() const {
    Bytes result = knuckles;
    result[0x3B5] = 0x02;
    result[0x433] = 0x2C;
    if (GetParam().sram) std::copy(kSram.begin(), kSram.end(), result.begin() + 0x1B0);
    result.insert(result.end(), second.begin(), second.end());
    if (GetParam().secondary) result.insert(result.end(), secondary.begin(), secondary.end());
    return result;
  }

  TempFolder folder;
  // The sizes only need to differ; the combination does not depend on them.
  const Bytes knuckles = Pattern(0x20000, 1);
  const Bytes second = Pattern(0x18000, 2);
  const Bytes secondary = Pattern(0x4001, 3);
  // The third field is the second ROM's code, set in SetUp; job is declared after folder because
  // its paths are built from it.
  LockOnJob job{folder.Path("sk.bin"), folder.Path("second.bin"), "", folder.Path("COMBINE.DAT"),
                folder.Path("result.bin")};
};

TEST_P(LockOnFiles, JoinsTheRoms) {
  RecordingProgress progress;
  ASSERT_TRUE(CreateLockOnRom(job, progress).ok());
  EXPECT_EQ(ReadFile(job.output), Expected());
  EXPECT_EQ(ReadFile(job.knucklesRom), knuckles);
  EXPECT_EQ(ReadFile(job.secondRom), second);

  // Statuses must arrive exactly in this order, with the SRAM step only for S3 and the secondary
  // steps only for S2.
  std::vector<std::string> statuses = {"Initializing...", "Reading Sonic & Knuckles ROM...",
                                       "Cleaning Sonic & Knuckles ROM..."};
  if (GetParam().sram) statuses.push_back("Adding SRAM support for Sonic 3 & Knuckles...");
  statuses.insert(statuses.end(),
                  {"Writing Sonic & Knuckles ROM to combined ROM...", "Reading Lock-On ROM...",
                   "Writing Lock-On ROM to combined ROM..."});
  if (GetParam().secondary) {
    statuses.insert(statuses.end(), {"Reading Sonic 2 Secondary ROM...",
                                     "Writing Sonic 2 Secondary ROM to combined ROM..."});
  }
  statuses.push_back("ROM combination complete.");
  EXPECT_EQ(progress.statuses, statuses);
}

TEST_P(LockOnFiles, ReplacesALongerFileWhole) {
  // A 1 MiB target, longer than the result, must be replaced whole rather than written over in
  // place, or its tail would remain.
  WriteFile(job.output, Bytes(0x100000, 0xEE));
  SilentProgress progress;
  ASSERT_TRUE(CreateLockOnRom(job, progress).ok());
  EXPECT_EQ(ReadFile(job.output), Expected());
}

// The header checksum word sits at 0x18E..0x18F, high byte first, and the result may differ from
// Expected only there.
TEST_P(LockOnFiles, FixesTheChecksumOverTheWholeCombinationWhenAsked) {
  job.fixChecksum = true;
  RecordingProgress progress;
  ASSERT_TRUE(CreateLockOnRom(job, progress).ok());
  const Bytes written = ReadFile(job.output);
  RomChecksum checksum;
  ASSERT_TRUE(ReadRomChecksum(job.output, checksum).ok());
  EXPECT_TRUE(checksum.ok());
  Bytes expected = Expected();
  RomChecksum before;
  ASSERT_TRUE(ChecksumOfImage(expected, before).ok());
  ASSERT_FALSE(before.ok()) << "the fixture must need the fix";
  expected[0x18E] = static_cast<std::uint8_t>(checksum.computed >> 8);
  expected[0x18F] = static_cast<std::uint8_t>(checksum.computed);
  EXPECT_EQ(written, expected) << "only the checksum word differs";
  EXPECT_EQ(progress.statuses.back(), "ROM combination complete; header checksum set to " +
                                          HexDigits(checksum.computed, 4) + " (was " +
                                          HexDigits(before.stored, 4) + ").");
}

INSTANTIATE_TEST_SUITE_P(SecondRoms, LockOnFiles,
                         testing::Values(CombineCase{"S3", true, false},
                                         CombineCase{"S2", false, true},
                                         CombineCase{"S1R2", false, false},
                                         CombineCase{"S3BH", false, false},
                                         CombineCase{"SSB", false, false}),
                         [](const auto& info) {
                           // Each code is a valid test name as it stands.
                           std::string name = info.param.code;
                           return name;
                         });

// The COMBINE.DAT path names no file here; the error must mention it, and no result file may
// appear.
TEST(LockOnFailures, Sonic2WithoutCombineDatIsAnErrorAndWritesNothing) {
  TempFolder folder;
  LockOnJob job{folder.Path("sk.bin"), folder.Path("s2.bin"), "S2", folder.Path("COMBINE.DAT"),
                folder.Path("result.bin")};
  WriteFile(job.knucklesRom, Pattern(0x1000, 1));
  WriteFile(job.secondRom, Pattern(0x1000, 2));
  RecordingProgress progress;
  const Status result = CreateLockOnRom(job, progress);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("COMBINE.DAT"), std::string::npos) << result.error();
  EXPECT_EQ(progress.statuses.back(), "Error: " + result.error());
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"sk.bin", "s2.bin"}));
}

TEST(LockOnFailures, ASonicAndKnucklesRomTooShortToCleanIsRefused) {
  TempFolder folder;
  LockOnJob job{folder.Path("sk.bin"), folder.Path("s3.bin"), "S3", "", folder.Path("result.bin")};
  // 0x433 bytes stop one short of the byte at 0x433 that cleaning changes, so the ROM is refused
  // and nothing is written.
  WriteFile(job.knucklesRom, Pattern(0x433, 1));
  WriteFile(job.secondRom, Pattern(0x1000, 2));
  SilentProgress progress;
  EXPECT_FALSE(CreateLockOnRom(job, progress).ok());
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"sk.bin", "s3.bin"}));
}

// Asks for a stop at the first report of bytes copied, as a user's Stop would arrive.
class StopAtFirstCopy final : public ProgressReporter {
 public:
  void SetStatusText(const std::string&) override {}
  // Keeps the top of the first range, the total number of bytes to copy.
  void SetProgressRange(std::int64_t, std::int64_t maximum) override {
    if (total == 0) total = maximum;
  }
  void SetProgressValue(std::int64_t value) override {
    if (value > 0 && firstCopied == 0) firstCopied = value;
  }
  // Returns false until a positive value has been seen; after that every call returns true and
  // counts itself in looks.
  bool StopRequested() override { return firstCopied > 0 && ++looks > 0; }

  std::int64_t total = 0;
  std::int64_t firstCopied = 0;
  int looks = 0;
};

TEST(LockOnStop, AStopDuringAHugeSecondRomLeavesTheTargetAndNoTemporaryFile) {
  TempFolder folder;
  LockOnJob job{folder.Path("sk.bin"), folder.Path("big.bin"), "S3", "", folder.Path("result.bin")};
  WriteFile(job.knucklesRom, Pattern(0x1000, 1));
  constexpr std::uint64_t kHuge = 256ull << 20;
  WriteFile(job.secondRom, Pattern(0x1000, 2));
  std::filesystem::resize_file(job.secondRom, kHuge);  // sparse: no disk taken
  const Bytes before = Pattern(0x800, 9);
  WriteFile(job.output, before);

  StopAtFirstCopy progress;
  const Status result = CreateLockOnRom(job, progress);
  EXPECT_FALSE(result.ok());
  // The range covers both ROMs, so its top is 0x1000 + 256 MiB.
  EXPECT_EQ(progress.total, static_cast<std::int64_t>(0x1000 + kHuge));
  EXPECT_GT(progress.firstCopied, 0);
  EXPECT_LE(progress.firstCopied, 4 << 20) << "the first report comes within a few MiB";
  EXPECT_EQ(progress.looks, 1) << "the copy gave up at the first look after the stop";
  // The old 0x800-byte target stays as it was and no temporary file remains.
  EXPECT_EQ(ReadFile(job.output), before);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"sk.bin", "big.bin", "result.bin"}));
}

TEST(LockOnStop, ReportsTheBytesCopiedInStepsOfAtMostAFewMiB) {
  TempFolder folder;
  LockOnJob job{folder.Path("sk.bin"), folder.Path("s3.bin"), "S3", "", folder.Path("result.bin")};
  WriteFile(job.knucklesRom, Pattern(0x1000, 1));
  // 5 MiB + 3 bytes of second ROM make the copy report several times. Zeros are skipped, every
  // other value must grow by at most 4 MiB, and the last must equal all bytes copied, 0x1000 + 5
  // MiB + 3.
  WriteFile(job.secondRom, Pattern((5 << 20) + 3, 2));
  RecordingProgress progress;
  ASSERT_TRUE(CreateLockOnRom(job, progress).ok());
  std::int64_t last = 0;
  for (const std::int64_t value : progress.values) {
    if (value == 0) continue;
    EXPECT_GT(value, last);
    EXPECT_LE(value - last, 4 << 20);
    last = value;
  }
  EXPECT_EQ(last, 0x1000 + (5 << 20) + 3);
}

}  // namespace
}  // namespace zelvane
