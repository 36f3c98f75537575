// Special stage layouts outside the grid: counts, layout files of the two sizes, where a ROM keeps
// its stages, and in-place writing of the 1024 cells.
#include "editors/core/StageFiles.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

namespace zelvane {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Each code is placed at cell (at × 13) mod 1024; 13 shares no factor with 1024, so the 21
// placements land on different cells. The expected counts pair code 1 with red, 2 with blue, 3
// with bumpers, 4 with rings, 5 with yellow, and both 6 and 0xFF with undrawn.
TEST(SphereCountsTest, CountsEachThingAndEveryUndrawnCode) {
  Bytes cells(1024, 0);
  const std::pair<std::uint8_t, int> placed[] = {{1, 3}, {2, 5}, {3, 1},   {4, 7},
                                                 {5, 2}, {6, 1}, {0xFF, 2}};
  std::size_t at = 0;
  for (const auto& [code, count] : placed) {
    for (int i = 0; i < count; ++i) cells[at++ * 13 % 1024] = code;
  }
  const SphereCounts expected{
      .blue = 5, .red = 3, .bumpers = 1, .rings = 7, .yellow = 2, .undrawn = 3};
  EXPECT_EQ(CountSpheres(cells), expected);
  EXPECT_EQ(CountSpheres(Bytes(1024, 0)), SphereCounts{});
  EXPECT_EQ(CountSpheres({}), SphereCounts{}) << "a grid never loaded";
}

class StageFileTest : public ::testing::Test {
 protected:
  // Codes 0 to 5 from the pattern, plus one 0x07 at cell 100, so round trips also carry a code
  // outside that range.
  static Bytes Cells() {
    Bytes cells = test::Pattern(1024, 9);
    for (auto& c : cells) c %= 6;
    cells[100] = 0x07;  // kept as it is
    return cells;
  }
  TempFolder folder_;
};

// A layout file is 1024 cells, optionally followed by an 8-byte trailer. Both forms must read back
// to the same cells, with a trailer only for the longer file.
TEST_F(StageFileTest, BothSizesReadBackWithOrWithoutTheTrailer) {
  const Bytes cells = Cells();
  const Bytes trailer = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::string full = folder_.Path("full.bin");
  const std::string bare = folder_.Path("bare.bin");
  ASSERT_TRUE(WriteStageFile(full, cells, trailer).ok());
  ASSERT_TRUE(WriteStageFile(bare, cells, std::nullopt).ok());
  Bytes expected = cells;
  expected.insert(expected.end(), trailer.begin(), trailer.end());
  EXPECT_EQ(ReadFile(full), expected);
  EXPECT_EQ(ReadFile(bare), cells);

  StageFile read;
  ASSERT_TRUE(ReadStageFile(full, read).ok());
  EXPECT_EQ(read.cells, cells);
  EXPECT_EQ(read.trailer, std::optional<Bytes>(trailer));
  // Reading the bare file into the same StageFile clears the trailer that the earlier read set.
  ASSERT_TRUE(ReadStageFile(bare, read).ok());
  EXPECT_EQ(read.cells, cells);
  EXPECT_FALSE(read.trailer);
  // Only the two written files remain, so neither write leaves a temporary file in the folder.
  const auto entries = std::distance(std::filesystem::directory_iterator(folder_.Path("")),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 2) << "no temporary file is left";
}

// Only 1024 and 1032 bytes are layout sizes. Empty files, 1023, 1031, 1033 and 2048 bytes are
// refused, as are a FIFO, a folder and a missing path, each with a message naming the reason.
TEST_F(StageFileTest, RefusesWhatIsNoLayoutFileAndNamesWhy) {
  const std::string fifo = folder_.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder_.Path("folder"));
  const std::pair<std::size_t, const char*> sizes[] = {{0, "is 0 bytes"},
                                                       {0x3FF, "is 1023 bytes (0x3FF)"},
                                                       {0x407, "is 1031 bytes (0x407)"},
                                                       {0x409, "is 1033 bytes (0x409)"},
                                                       {0x800, "is 2048 bytes (0x800)"}};
  std::vector<std::pair<std::string, std::string>> cases = {
      {fifo, "FIFO"}, {folder_.Path("folder"), "folder"}, {folder_.Path("missing"), "missing"}};
  for (const auto& [size, why] : sizes) {
    const std::string path = folder_.Path("size" + std::to_string(size));
    WriteFile(path, Bytes(size, 1));
    cases.emplace_back(path, why);
  }
  for (const auto& [path, why] : cases) {
    // read starts with a marker, so the check below shows that a refused read leaves its output
    // untouched.
    StageFile read{.cells = {9}, .trailer = std::nullopt};
    const Status status = ReadStageFile(path, read);
    ASSERT_FALSE(status.ok()) << path;
    EXPECT_NE(status.error().find(why), std::string::npos) << status.error();
    EXPECT_EQ(read.cells, Bytes{9}) << "nothing taken from " << path;
  }
}

// The combined image (S3K) adds 0x200000 to each plain offset, so 0x6A0E0 becomes 0x26A0E0. Stages
// outside 1 to 8 and types without special stages give no offset and a reason.
TEST(RomStageOffsetTest, ThirdGameStagesInPlainAndCombinedImages) {
  struct Case {
    const char* code;
    int stage;
    std::optional<std::uint64_t> offset;
    const char* why;
  };
  const Case cases[] = {
      {"S3", 1, 0x6A0E0, ""},
      {"S3", 8, 0x6BD18, ""},
      {"S3BH", 2, 0x6A4E8, ""},
      {"S3K", 1, 0x26A0E0, ""},
      {"S3", 0, std::nullopt, "stage 0 is not one of the stages 1 to 8"},
      {"S3K", 9, std::nullopt, "stage 9 is not one of the stages 1 to 8"},
      {"SK", 1, std::nullopt, "type SK has no special stages"},
      {"S2", 1, std::nullopt, "type S2 has no special stages"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(RomStageOffset(c.code, c.stage, why), c.offset) << c.code << " " << c.stage;
    // For the found offsets the expected reason is empty, and finding an empty string matches at
    // 0, so the reason text is checked only for refusals.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST_F(StageFileTest, CellsAreWrittenInPlaceAndReadOnlyFilesRefused) {
  const std::string rom = folder_.Path("rom.bin");
  const Bytes before = test::Pattern(0x1000, 4);
  WriteFile(rom, before);
  const Bytes cells = Cells();
  // The write changes exactly 1024 bytes at 0x200. The 8 bytes after them, read back at 0x600 =
  // 0x200 + 0x400, must still be the pattern.
  ASSERT_TRUE(WriteStageCells(rom, 0x200, cells).ok());
  Bytes expected = before;
  std::copy(cells.begin(), cells.end(), expected.begin() + 0x200);
  EXPECT_EQ(ReadFile(rom), expected) << "the eight bytes after the layout stay";
  Bytes read;
  ASSERT_TRUE(ReadStageBytes(rom, 0x600, 8, read).ok());
  EXPECT_EQ(read, Bytes(before.begin() + 0x600, before.begin() + 0x608));

  // 0xE00 + 0x400 = 0x1200 runs past the 0x1000-byte file, so the write is refused and the file
  // keeps its length.
  EXPECT_FALSE(WriteStageCells(rom, 0xE00, cells).ok()) << "past the end of the file";
  // With the file read-only, the refusal must say so and the file must keep its bytes.
  ASSERT_EQ(::chmod(rom.c_str(), 0444), 0);
  const Status refused = WriteStageCells(rom, 0, Bytes(1024, 0));
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("read-only"), std::string::npos) << refused.error();
  EXPECT_EQ(ReadFile(rom), expected);
}

}  // namespace
}  // namespace zelvane
