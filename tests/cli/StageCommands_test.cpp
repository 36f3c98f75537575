// stage-png, stage-export and stage-import on third-game ROMs and Sonic & Knuckles savestates:
// pictures read back through libpng, layout files of both sizes, and only the 1024 cells written.
#include "editors/core/StageFiles.h"
#include "editors/core/StagePicture.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/RomImages.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>

#include <filesystem>

namespace zelvane {
namespace {

using test::ReadFile;
using test::RunCli;
using test::WriteFile;

// Stage offsets in the ROM image the fixture writes. They lie 0x408 apart, which is the 1024 cells
// plus eight bytes, so stage 8 sits at 0x6A0E0 + 7 × 0x408 = 0x6BD18, the offset the import test
// checks.
constexpr std::size_t kStage1 = 0x6A0E0;
constexpr std::size_t kStage2 = 0x6A4E8;

// Reads a PNG back through libpng's simplified API as packed RGB. Width and height are set only
// after the pixels are decoded, so any failed read leaves a picture of width 0, and the width
// assertions catch it before any pixel is sampled.
StagePicture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  StagePicture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

// Copies the count bytes that start at offset at. The tests use it to compare a written file with
// the matching span of a ROM or state.
Bytes Slice(const Bytes& bytes, std::size_t at, std::size_t count) {
  return Bytes(bytes.begin() + at, bytes.begin() + at + count);
}

// Each test gets its own temporary folder with a freshly built Sonic 3 ROM at rom_, so tests that
// overwrite the ROM cannot affect one another.
class StageCommandsTest : public ::testing::Test {
 protected:
  StageCommandsTest() { WriteFile(rom_, test::MakeSonic3Rom()); }
  // folder_ is declared before rom_ because rom_'s initialiser asks folder_ for a path. Members
  // are built in declaration order, and the constructor body writes the ROM only after both exist.
  test::TempFolder folder_;
  std::string rom_ = folder_.Path("s3.bin");
};

TEST_F(StageCommandsTest, PictureAtEachScaleShowsEveryCellsCodeAndTheArrow) {
  const Bytes cells = test::SphereLayout(1);
  // Scale 1 is run without --scale, so the default is checked as well as the explicit values 2 and
  // 4.
  for (const int scale : {1, 2, 4}) {
    const std::string out = folder_.Path("stage" + std::to_string(scale) + ".png");
    std::vector<std::string> args = {"stage-png", rom_, "1", out};
    if (scale != 1) args.insert(args.end(), {"--scale", std::to_string(scale)});
    const test::CliResult result = RunCli(args);
    ASSERT_EQ(result.status, 0) << result.err;
    const StagePicture picture = ReadPng(out);
    ASSERT_EQ(picture.width, 384 * scale);
    // The first cell, its neighbour, cell 3, a middle cell and the last index are sampled at their
    // centres, and each must show the colour of the code stored in that cell.
    for (const int cell : {0, 1, 3, 100, 1023}) {
      const auto [x, y] = StageCellCentre(cell, scale);
      EXPECT_EQ(picture.At(x, y), StageCodeColour(cells[cell])) << scale << "x cell " << cell;
    }
    // Cell 66 is drawn in the arrow colour rather than the colour of its code.
    const auto [ax, ay] = StageCellCentre(66, scale);
    EXPECT_EQ(picture.At(ax, ay), StageArrowColour()) << "stage 1 starts on cell 66";
    // The whole picture must equal what DrawStage produces with the same arrow, so no other pixel
    // may differ.
    EXPECT_EQ(picture.rgb, DrawStage(cells, scale, StageArrow{66, 'D'}).rgb);
  }
}

TEST_F(StageCommandsTest, WrongArgumentsAreRefusedAndNothingIsWritten) {
  const std::string out = folder_.Path("out.png");
  WriteFile(folder_.Path("s2.bin"), test::MakeSonic2Rom());
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* why;
  };
  // Each case gives the exit status and a piece of text that stderr must contain. Only the bad
  // scale gives status 2; every other refusal gives 1, including an output folder that does not
  // exist and a path under /proc.
  const Case cases[] = {
      {{"stage-png", rom_, "1", out, "--scale", "3"}, 2, "the scale is 1, 2 or 4, not 3"},
      {{"stage-png", rom_, "9", out}, 1, "stage 9 is not one of the stages 1 to 8"},
      {{"stage-png", rom_, "one", out}, 1, "stage one is not one of the stages 1 to 8"},
      {{"stage-export", folder_.Path("s2.bin"), "1", out}, 1, "type S2 has no special stages"},
      {{"stage-export", rom_, "1", out, "--genecyst"}, 1, "without a stage number"},
      {{"stage-export", rom_, out}, 1, "a ROM takes ROM, STAGE and FILE"},
      {{"stage-export", rom_, out, "--kgen"}, 1, "no Sonic & Knuckles savestate"},
      {{"stage-png", rom_, "1", folder_.Path("missing/out.png")}, 1, "missing/out.png"},
      {{"stage-png", rom_, "1", "/proc/out.png"}, 1, "/proc/out.png"},
  };
  // The ROM is copied once before all the cases, so a write into it by any case would show in the
  // final comparison.
  const Bytes before = ReadFile(rom_);
  for (const Case& c : cases) {
    const test::CliResult result = RunCli(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find(c.why), std::string::npos) << result.err;
  }
  // No case may create out, and the ROM must stay byte for byte as it was.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(ReadFile(rom_), before);
}

TEST_F(StageCommandsTest, ExportWritesTheCellsAndTheEightBytesAfterThem) {
  const std::string out = folder_.Path("round2.bin");
  const test::CliResult result = RunCli({"stage-export", rom_, "2", out});
  ASSERT_EQ(result.status, 0) << result.err;
  // The export is 0x408 bytes: the stage's 1024 cells and the eight bytes after them, copied
  // unchanged from kStage2.
  EXPECT_EQ(ReadFile(out), Slice(ReadFile(rom_), kStage2, 0x408));

  // A combined image keeps the third game's stages in its upper half.
  const std::string combined = folder_.Path("s3k.bin");
  WriteFile(combined, test::MakeCombinedRom());
  ASSERT_EQ(RunCli({"stage-export", combined, "1", out}).status, 0);
  // In the combined image stage 1 is read 0x200000 bytes further in, at 0x26A0E0.
  EXPECT_EQ(ReadFile(out), Slice(ReadFile(combined), 0x200000 + kStage1, 0x408));
}

TEST_F(StageCommandsTest, ImportWritesOnlyTheCellsAndNotesADifferentTail) {
  Bytes layout = test::SphereLayout(5);
  layout[7] = 0x09;  // with the 0x07 at cell 100, two codes above 5
  // Appending this tail makes a 0x408-byte file whose last eight bytes differ from the ROM's, so
  // the import has to report them and still keep the ROM's own bytes.
  const Bytes tail = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 2, 3};
  layout.insert(layout.end(), tail.begin(), tail.end());
  const std::string in = folder_.Path("in.bin");
  WriteFile(in, layout);
  Bytes expected = ReadFile(rom_);
  const test::CliResult result = RunCli({"stage-import", rom_, "1", in});
  ASSERT_EQ(result.status, 0) << result.err;
  // Only the first 1024 bytes are expected in the ROM; the eight bytes at kStage1 + 0x400 keep
  // their old values.
  std::copy(layout.begin(), layout.begin() + 1024, expected.begin() + kStage1);
  EXPECT_EQ(ReadFile(rom_), expected) << "the ROM's own eight bytes stay";
  // The note quotes the file's tail as hex bytes, and a second note counts the cells whose codes
  // exceed 5.
  EXPECT_NE(result.err.find("last eight bytes (DE AD BE EF 00 01 02 03) differ"), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("2 cells hold codes above 5"), std::string::npos) << result.err;

  // The ROM's own tail gives no note; 0x400 bytes are taken as they are.
  WriteFile(in, Slice(ReadFile(rom_), kStage2, 0x408));
  const test::CliResult same = RunCli({"stage-import", rom_, "2", in});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.err.find("differ"), std::string::npos) << same.err;
  // A bare 0x400-byte file has no tail to compare, and its 3s must land at stage 8, offset
  // 0x6BD18.
  WriteFile(in, Bytes(0x400, 3));
  ASSERT_EQ(RunCli({"stage-import", rom_, "8", in}).status, 0);
  EXPECT_EQ(Slice(ReadFile(rom_), 0x6BD18, 0x400), Bytes(0x400, 3));
}

TEST_F(StageCommandsTest, ImportRefusesBadLayoutFilesAndReadOnlyRoms) {
  const std::string fifo = folder_.Path("fifo");
  // A FIFO, a folder, an empty file and a file of 0x407 bytes (one short of 0x408) must each be
  // refused with status 1 and a reason that names what is wrong.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder_.Path("folder"));
  WriteFile(folder_.Path("empty"), {});
  WriteFile(folder_.Path("short"), Bytes(0x407, 1));
  const std::pair<std::string, const char*> cases[] = {
      {fifo, "FIFO"},
      {folder_.Path("folder"), "folder"},
      {folder_.Path("empty"), "is 0 bytes"},
      {folder_.Path("short"), "is 1031 bytes (0x407)"},
  };
  const Bytes before = ReadFile(rom_);
  for (const auto& [in, why] : cases) {
    const test::CliResult result = RunCli({"stage-import", rom_, "1", in});
    EXPECT_EQ(result.status, 1) << in;
    EXPECT_NE(result.err.find(why), std::string::npos) << result.err;
  }
  WriteFile(folder_.Path("good"), Bytes(0x400, 2));
  // Once the ROM is made 0444, even a valid 0x400-byte layout is refused, and the ROM is compared
  // with the copy taken before any case ran.
  ASSERT_EQ(::chmod(rom_.c_str(), 0444), 0);
  const test::CliResult readOnly = RunCli({"stage-import", rom_, "1", folder_.Path("good")});
  EXPECT_EQ(readOnly.status, 1);
  EXPECT_NE(readOnly.err.find("read-only"), std::string::npos) << readOnly.err;
  EXPECT_EQ(ReadFile(rom_), before);
}

// Runs each savestate test for both formats. The flag and the offset of the stage layout inside
// the state both follow from the parameter.
class SavestateStageTest : public testing::TestWithParam<bool> {
 protected:
  bool KGen() const { return GetParam(); }
  std::string Flag() const { return KGen() ? "--kgen" : "--genecyst"; }
  std::size_t Layout() const { return KGen() ? 0x11198 : 0x11578; }
  // folder_ precedes state_ for the same reason as in StageCommandsTest.
  test::TempFolder folder_;
  std::string state_ = folder_.Path("state.gs0");
};

TEST_P(SavestateStageTest, OneLayoutOutAsItsCellsAndInFromEitherSize) {
  WriteFile(state_, test::MakeSavestate("SM&K", KGen()));
  const std::string out = folder_.Path("out.bin");
  // Savestates take no stage number: export, picture and import all work on the single layout at
  // Layout().
  const test::CliResult exported = RunCli({"stage-export", state_, out, Flag()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(ReadFile(out), test::SphereLayout(2));

  const test::CliResult png = RunCli({"stage-png", state_, folder_.Path("s.png"), Flag()});
  ASSERT_EQ(png.status, 0) << png.err;
  // A savestate has no start arrow, so its picture equals DrawStage called with std::nullopt.
  EXPECT_EQ(ReadPng(folder_.Path("s.png")).rgb,
            DrawStage(test::SphereLayout(2), 1, std::nullopt).rgb)
      << "no start arrow in a savestate";

  // Both accepted sizes are imported in turn, filled with 1s and then with 4s, so the second
  // import visibly overwrites the first. Only the first 0x400 bytes ever reach the state.
  for (const std::size_t size : {std::size_t{0x400}, std::size_t{0x408}}) {
    Bytes in(size, static_cast<std::uint8_t>(size == 0x400 ? 1 : 4));
    WriteFile(out, in);
    Bytes expected = ReadFile(state_);
    const test::CliResult result = RunCli({"stage-import", state_, out, Flag()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::copy(in.begin(), in.begin() + 0x400, expected.begin() + Layout());
    EXPECT_EQ(ReadFile(state_), expected) << size;
    // stderr must mention bytes "not written" exactly when the file had the 0x408-byte size, and
    // must not for 0x400.
    EXPECT_EQ(result.err.find("not written") != std::string::npos, size == 0x408) << result.err;
  }
}

// testing::Bool gives false and then true, and the name generator turns them into the test names
// Genecyst and KGen.
INSTANTIATE_TEST_SUITE_P(Layouts, SavestateStageTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "KGen" : "Genecyst"; });

}  // namespace
}  // namespace zelvane
