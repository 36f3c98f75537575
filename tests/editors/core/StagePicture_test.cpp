// Stage pictures: one colour per code at every cell's centre at each scale, the arrow on its cell,
// and the PNG file read back through libpng.
#include "editors/core/StagePicture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <set>
#include <tuple>

namespace zelvane {
namespace {

// Codes 0 to 7 repeat across the grid, covering the six drawn codes and two undrawn ones.
Bytes EveryCode() {
  Bytes cells(1024, 0);
  for (int cell = 0; cell < 1024; ++cell) cells[cell] = static_cast<std::uint8_t>(cell % 8);
  return cells;
}

TEST(StagePictureTest, EachCellCentreHasItsCodesColourAtEveryScale) {
  // A set counts distinct colours, so the six codes plus the arrow must give seven.
  std::set<std::tuple<int, int, int>> colours;
  for (std::uint8_t code = 0; code <= 5; ++code) {
    const Rgb c = StageCodeColour(code);
    colours.insert({c.r, c.g, c.b});
  }
  const Rgb arrow = StageArrowColour();
  colours.insert({arrow.r, arrow.g, arrow.b});
  EXPECT_EQ(colours.size(), 7u) << "one colour per code, and the arrow's apart";
  EXPECT_EQ(StageCodeColour(6), StageCodeColour(0)) << "undrawn codes show as empty cells";

  const Bytes cells = EveryCode();
  // A picture is 384 × scale pixels square, with 32 cells of 12 × scale pixels on each side. Each
  // sampled centre must carry its cell's code colour.
  for (const int scale : {1, 2, 4}) {
    const StagePicture picture = DrawStage(cells, scale, std::nullopt);
    ASSERT_EQ(picture.width, 384 * scale);
    ASSERT_EQ(picture.height, 384 * scale);
    for (const int cell : {0, 1, 2, 3, 4, 5, 6, 7, 66, 500, 1021, 1023}) {
      const auto [x, y] = StageCellCentre(cell, scale);
      EXPECT_EQ(picture.At(x, y), StageCodeColour(cells[cell])) << scale << "x, cell " << cell;
    }
  }
  // Cell 33 is row 1, column 1. At scale 2 a cell is 24 pixels, so its centre is 24 + 12 = 36 on
  // both axes.
  EXPECT_EQ(StageCellCentre(33, 2), std::make_pair(36, 36));
  // Only some whole-number scales are accepted: 4 is, 3 is not.
  EXPECT_FALSE(IsStageScale(3));
  EXPECT_TRUE(IsStageScale(4));
}

// Cell 66 is row 2, column 2. The arrow colour covers its centre, and the facing changes the drawn
// pixels.
TEST(StagePictureTest, ArrowStandsOnItsCellAndTurnsWithItsFacing) {
  const Bytes cells(1024, 2);
  const StagePicture plain = DrawStage(cells, 2, std::nullopt);
  const StagePicture down = DrawStage(cells, 2, StageArrow{66, 'D'});
  const StagePicture left = DrawStage(cells, 2, StageArrow{66, 'L'});
  const auto [x, y] = StageCellCentre(66, 2);
  EXPECT_EQ(down.At(x, y), StageArrowColour());
  EXPECT_EQ(plain.At(x, y), StageCodeColour(2));
  EXPECT_NE(down.rgb, left.rgb);
  // Every pixel outside the arrow's cell is as without an arrow.
  int differing = 0;
  for (int py = 0; py < plain.height; ++py) {
    for (int px = 0; px < plain.width; ++px) {
      if (!(down.At(px, py) == plain.At(px, py))) {
        ++differing;
        // At scale 2 a cell is 24 pixels, so (py / 24) × 32 + px / 24 is the cell holding the
        // pixel. Every changed pixel must lie in cell 66.
        EXPECT_EQ((py / 24) * 32 + px / 24, 66) << px << "," << py;
      }
    }
  }
  EXPECT_GT(differing, 0);
}

// libpng's simplified reader decodes the file as packed RGB, which must equal picture.rgb byte for
// byte. A missing folder and /proc are unwritable targets, and each refusal must name its path.
TEST(StagePictureTest, PngReadsBackPixelForPixelAndAnUnwritableFolderIsRefused) {
  test::TempFolder folder;
  const StagePicture picture = DrawStage(EveryCode(), 1, StageArrow{33, 'U'});
  const std::string path = folder.Path("stage.png");
  const Status wrote = WriteStagePng(path, picture);
  ASSERT_TRUE(wrote.ok()) << wrote.error();

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
  EXPECT_EQ(image.width, 384u);
  EXPECT_EQ(pixels, picture.rgb);

  for (const std::string& target :
       {folder.Path("missing/stage.png"), std::string("/proc/stage.png")}) {
    const Status refused = WriteStagePng(target, picture);
    EXPECT_FALSE(refused.ok()) << target;
    EXPECT_NE(refused.error().find(target), std::string::npos) << refused.error();
  }
  const auto entries = std::distance(std::filesystem::directory_iterator(folder.Path("")),
                                     std::filesystem::directory_iterator());
  // Only stage.png remains, so neither the good write nor the refused ones leave a temporary file.
  EXPECT_EQ(entries, 1) << "no temporary file is left";
}

}  // namespace
}  // namespace zelvane
