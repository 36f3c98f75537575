/*
 * Tests the SMD helpers: block interleaving and its inverse, block counting from a file size, and
 * the two file converters. Each 16,384-byte block stores the plain odd bytes in its first half and
 * the even bytes in its second. Blocks follow a 512-byte header whose first byte the tests expect
 * to be the block count minus one. Converters report through a progress object, and the tests
 * check its log order on success and on failure. A failed conversion must leave no target file.
 */
#include "utilities/core/SmdBin.h"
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

// ZELVANE_TEST_DATA comes from the build, and the golden pair lives under its utilities folder.
const std::string kGolden = std::string(ZELVANE_TEST_DATA) + "/utilities/";

TEST(SmdBlock, PlacesOddBytesFirstThenEvenBytes) {
  struct {
    std::size_t plain, stored;
  } const places[] = {{0, 8192}, {1, 0}, {2, 8193}, {3, 1}, {16382, 16383}, {16383, 8191}};
  for (const auto& p : places) {
    Bytes plain(kSmdBlockSize, 0);
    plain[p.plain] = 0x5A;
    // Filled with 0xFF so that any byte the call leaves unwritten shows up.
    Bytes stored(kSmdBlockSize, 0xFF);
    InterleaveBlock(plain, stored);
    Bytes expected(kSmdBlockSize, 0);
    expected[p.stored] = 0x5A;
    EXPECT_EQ(stored, expected) << "plain offset " << p.plain;
    Bytes back(kSmdBlockSize, 0xFF);
    DeinterleaveBlock(stored, back);
    EXPECT_EQ(back, plain) << "plain offset " << p.plain;
  }
}

TEST(SmdBlock, MatchesTheByteByByteDefinitionOnMixedData) {
  const Bytes plain = Pattern(kSmdBlockSize, 3);
  Bytes stored(kSmdBlockSize);
  InterleaveBlock(plain, stored);
  for (std::size_t j = 0; j < kSmdBlockSize / 2; ++j) {
    ASSERT_EQ(stored[j], plain[2 * j + 1]) << j;
    ASSERT_EQ(stored[8192 + j], plain[2 * j]) << j;
  }
}

TEST(SmdBlockCount, AcceptsAHeaderAndWholeBlocksOnly) {
  // A size must be a 512-byte header plus whole 16,384-byte blocks. A header alone counts as zero
  // blocks here; the converter refuses that case separately.
  EXPECT_EQ(SmdBlockCount(512), 0u);
  EXPECT_EQ(SmdBlockCount(512 + 16384 * 3), 3u);
  EXPECT_EQ(SmdBlockCount(512 + 16384 * 3 + 1), std::nullopt);
  EXPECT_EQ(SmdBlockCount(512 + 16384 - 1), std::nullopt);
  EXPECT_EQ(SmdBlockCount(511), std::nullopt);
  EXPECT_EQ(SmdBlockCount(0), std::nullopt);
}

TEST(SmdFiles, A2MiBRomGoesToSmdAndBackUnchanged) {
  TempFolder folder;
  // 2 MiB is 128 blocks, so the SMD file is 2,097,152 + 512 = 2,097,664 bytes and its first byte
  // is 127 (0x7F).
  Bytes rom = Pattern(2 * 1024 * 1024, 5);
  rom[0] = 0x11;
  rom[1] = 0x22;
  WriteFile(folder.Path("rom.bin"), rom);
  RecordingProgress progress;
  ASSERT_TRUE(ConvertBinToSmd(folder.Path("rom.bin"), folder.Path("rom.smd"), progress).ok());
  const Bytes smd = ReadFile(folder.Path("rom.smd"));
  ASSERT_EQ(smd.size(), 2097664u);
  EXPECT_EQ(smd[0], 0x7F);
  EXPECT_EQ((Bytes{smd[1], smd[8], smd[9], smd[10]}), (Bytes{0x03, 0xAA, 0xBB, 0x06}));
  // Plain byte 0 is even, so it lands at the start of the block's second half, just past the
  // header.
  EXPECT_EQ(smd[512 + 8192], 0x11);  // plain offset 0
  EXPECT_EQ(smd[512], 0x22);         // plain offset 1

  ASSERT_TRUE(ConvertSmdToBin(folder.Path("rom.smd"), folder.Path("back.bin"), progress).ok());
  EXPECT_EQ(ReadFile(folder.Path("back.bin")), rom);
  // No temporary or extra files remain.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"rom.bin", "rom.smd", "back.bin"}));
}

TEST(SmdFiles, MatchTheGoldenFilesBothWays) {
  TempFolder folder;
  SilentProgress progress;
  ASSERT_TRUE(ConvertBinToSmd(kGolden + "two-blocks.bin", folder.Path("out.smd"), progress).ok());
  EXPECT_EQ(ReadFile(folder.Path("out.smd")), ReadFile(kGolden + "two-blocks.smd"));
  ASSERT_TRUE(ConvertSmdToBin(kGolden + "two-blocks.smd", folder.Path("out.bin"), progress).ok());
  EXPECT_EQ(ReadFile(folder.Path("out.bin")), ReadFile(kGolden + "two-blocks.bin"));
}

TEST(SmdFiles, ReportStatusAndCountBlocks) {
  TempFolder folder;
  WriteFile(folder.Path("rom.bin"), Pattern(3 * kSmdBlockSize));
  RecordingProgress toSmd;
  ASSERT_TRUE(ConvertBinToSmd(folder.Path("rom.bin"), folder.Path("rom.smd"), toSmd).ok());
  // The range is set before the block loop's status; at the end the value comes down first.
  EXPECT_EQ(toSmd.log,
            (std::vector<std::string>{"status Reading BIN File...", "range 0..3",
                                      "status Parsing BIN File & Writing SMD File...", "value 1",
                                      "value 2", "value 3", "value 0", "range 0..100",
                                      "status BIN File converted successfully."}));

  RecordingProgress toBin;
  ASSERT_TRUE(ConvertSmdToBin(folder.Path("rom.smd"), folder.Path("back.bin"), toBin).ok());
  EXPECT_EQ(toBin.statuses, (std::vector<std::string>{"Reading SMD File...",
                                                      "Parsing SMD File & Writing BIN File...",
                                                      "SMD File converted successfully."}));
  // Three blocks give values 1 to 3, then the reset to 0.
  EXPECT_EQ(toBin.values, (std::vector<std::int64_t>{1, 2, 3, 0}));
}

struct SizeCase {
  const char* name;
  bool fromSmd;
  std::uint64_t size;
  const char* error;  // nullptr: converts
};

class SourceSize : public testing::TestWithParam<SizeCase> {};

TEST_P(SourceSize, DecidesWhetherTheSourceConverts) {
  const SizeCase& c = GetParam();
  TempFolder folder;
  const std::string source = folder.Path("source");
  const std::string target = folder.Path("target");
  // Every size is written as real content, so the sizes stay small enough to allocate.
  WriteFile(source, Pattern(static_cast<std::size_t>(c.size)));
  RecordingProgress progress;
  const Status result = c.fromSmd ? ConvertSmdToBin(source, target, progress)
                                  : ConvertBinToSmd(source, target, progress);
  // Success and failure both end with the value at 0 and the range back at 0..100.
  EXPECT_EQ(progress.values.back(), 0);
  EXPECT_EQ(progress.ranges.back(), std::make_pair(std::int64_t{0}, std::int64_t{100}));
  if (c.error == nullptr) {
    ASSERT_TRUE(result.ok()) << result.error();
    return;
  }
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
  // The error path: the failure's text, then the value down, then the range back to 0..100.
  const std::vector<std::string> ending = {"status Error: " + result.error(), "value 0",
                                           "range 0..100"};
  ASSERT_GE(progress.log.size(), ending.size());
  EXPECT_EQ(std::vector<std::string>(progress.log.end() - 3, progress.log.end()), ending);
  // A failed conversion leaves only the source.
  EXPECT_EQ(folder.Names(), std::set<std::string>{"source"});
}

// 257 blocks are refused because the header's first byte reaches at most 0xFF, for 256 blocks. A
// BIN that is empty or not whole blocks is refused too.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SourceSize,
    testing::Values(SizeCase{"SmdWithOneByteTooMany", true, 512 + 16384 * 3 + 1,
                             "Invalid SMD File"},
                    SizeCase{"SmdShorterThanItsHeader", true, 100, "Invalid SMD File"},
                    SizeCase{"SmdHeaderOnly", true, 512, "a header and no 16 KiB blocks"},
                    SizeCase{"BinOfOneBlockAndAByte", false, 16385, "Invalid Binary File"},
                    SizeCase{"EmptyBin", false, 0, "Invalid Binary File"},
                    SizeCase{"BinOf257Blocks", false, 257 * 16384, "too large for the SMD header"}),
    [](const auto& info) { return info.param.name; });

TEST(SmdFiles, HeaderCountsUpTo256Blocks) {
  TempFolder folder;
  WriteFile(folder.Path("big.bin"), Bytes(256 * kSmdBlockSize, 0));
  SilentProgress progress;
  ASSERT_TRUE(ConvertBinToSmd(folder.Path("big.bin"), folder.Path("big.smd"), progress).ok());
  // 256 blocks give 256 - 1 = 0xFF in the first header byte.
  EXPECT_EQ(ReadFile(folder.Path("big.smd"))[0], 0xFF);
}

}  // namespace
}  // namespace zelvane
