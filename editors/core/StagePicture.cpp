/*
 * Draws a special stage grid into an RGB buffer and saves it as a PNG. Each output pixel is mapped
 * to a point in its cell's own 12-pixel space. That point is tested against circles, a star
 * polygon and an arrow triangle to choose a colour, so every scale draws the same shapes. Grid
 * lines are painted only where the floor shows. PNG encoding goes through libpng's simplified
 * write call, opened from a shared library on first use.
 */
#include "editors/core/StagePicture.h"

#include "common/Files.h"
#include "common/SharedLibrary.h"
#include "fields/SphereGridCodec.h"

#include <png.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace zelvane {
namespace {

constexpr Rgb kFloor{236, 238, 242};
constexpr Rgb kLine{200, 205, 214};
constexpr Rgb kRed{214, 40, 40};
constexpr Rgb kBlue{36, 82, 214};
constexpr Rgb kYellow{244, 212, 24};
constexpr Rgb kBumperDisc{150, 28, 64};
constexpr Rgb kBumperStar{255, 255, 255};
constexpr Rgb kRingBand{214, 150, 10};
constexpr Rgb kRingHole{252, 236, 170};
constexpr Rgb kArrow{18, 150, 64};
// The centre point is (6.0, 6.0) in cell pixels.
constexpr double kCentre = kStageCellPixels / 2.0;

Rgb Lighter(Rgb colour) {
  // Moves each channel halfway to 255, rounding down. For example, kRed (214, 40, 40) becomes
  // (234, 147, 147).
  const auto up = [](std::uint8_t c) { return static_cast<std::uint8_t>(c + (255 - c) / 2); };
  return {up(colour.r), up(colour.g), up(colour.b)};
}

bool InCircle(double x, double y, double cx, double cy, double radius) {
  // Compares squared distances, so no square root is needed.
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Even-odd rule over a closed polygon of `n` points.
bool InPolygon(double x, double y, const double (*points)[2], int n) {
  bool inside = false;
  // j trails i, so every edge is visited, including the closing edge from the last point to the
  // first.
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double yi = points[i][1];
    const double yj = points[j][1];
    // The half-open test counts a vertex on the scan line only once. A straddling edge also
    // guarantees yj != yi in the division below.
    if ((yi > y) != (yj > y)) {
      const double crossX = points[i][0] + (y - yi) * (points[j][0] - points[i][0]) / (yj - yi);
      // Each edge crossed to the right of x flips the result.
      if (x < crossX) inside = !inside;
    }
  }
  return inside;
}

// The star's corners from the top, clockwise, outer and inner in turn: the cosine and sine of
// -90° + k·36°, written out so that drawing needs no maths library loaded.
constexpr double kStarTurns[10][2] = {
    {6.123233995736766e-17, -1.0},
    {0.5877852522924731, -0.8090169943749475},
    {0.9510565162951535, -0.3090169943749474},
    {0.9510565162951535, 0.3090169943749474},
    {0.5877852522924731, 0.8090169943749475},
    {6.123233995736766e-17, 1.0},
    {-0.587785252292473, 0.8090169943749475},
    {-0.9510565162951535, 0.3090169943749475},
    {-0.9510565162951536, -0.3090169943749473},
    {-0.5877852522924732, -0.8090169943749473},
};

struct StarPoints {
  double points[10][2];
};

constexpr StarPoints kStar = [] {
  StarPoints star{};
  for (int i = 0; i < 10; ++i) {
    // Outer corners lie at radius 4.6 and inner corners at 2.0. Point 0, for example, is (6.0,
    // 1.4), the top tip.
    const double radius = i % 2 == 0 ? 4.6 : 2.0;
    star.points[i][0] = kCentre + radius * kStarTurns[i][0];
    star.points[i][1] = kCentre + radius * kStarTurns[i][1];
  }
  return star;
}();

bool InStar(double x, double y) {
  return InPolygon(x, y, kStar.points, 10);
}

// A triangle pointing down, turned to the facing.
bool InArrow(double x, double y, char facing) {
  double u = x;
  double v = y;
  // The point is remapped so one downward triangle serves every facing. U flips the point
  // vertically. R swaps the axes, so the tip at v = 10.5 lands at x = 10.5, pointing right. L also
  // mirrors, so the tip lands at x = 1.5.
  switch (facing) {
    case 'U':
      v = kStageCellPixels - y;
      break;
    case 'L':
      u = y;
      v = kStageCellPixels - x;
      break;
    case 'R':
      u = y;
      v = x;
      break;
    default:
      break;
  }
  // The base runs along y = 2 and the tip points down to y = 10.5.
  const double points[3][2] = {{1.5, 2.0}, {10.5, 2.0}, {6.0, 10.5}};
  return InPolygon(u, v, points, 3);
}

// What a cell holding `code` shows at the point (x, y) of the cell, in cell pixels.
Rgb CellColour(std::uint8_t code, double x, double y) {
  const auto sphere = [&](Rgb colour) {
    // The highlight is a small circle toward the upper left of a radius-5 sphere. The centre point
    // (6, 6) lies outside it, so the centre shows the plain colour.
    if (!InCircle(x, y, kCentre, kCentre, 5.0)) return kFloor;
    return InCircle(x, y, 4.0, 4.0, 1.2) ? Lighter(colour) : colour;
  };
  switch (code) {
    case kSphereRed:
      return sphere(kRed);
    case kSphereBlue:
      return sphere(kBlue);
    case kSphereYellow:
      return sphere(kYellow);
    case kSphereStar:
      // The white star is drawn over a disc of radius 5.4.
      if (InStar(x, y)) return kBumperStar;
      return InCircle(x, y, kCentre, kCentre, 5.4) ? kBumperDisc : kFloor;
    case kSphereRing:
      // The ring is a band between radius 2.4 and radius 5, with a lighter hole inside.
      if (InCircle(x, y, kCentre, kCentre, 2.4)) return kRingHole;
      return InCircle(x, y, kCentre, kCentre, 5.0) ? kRingBand : kFloor;
    // Empty cells and unknown codes draw as floor.
    default:
      return kFloor;
  }
}

}  // namespace

Rgb StagePicture::At(int x, int y) const {
  // Pixels are stored row by row, three bytes each.
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

bool IsStageScale(int scale) {
  return scale == 1 || scale == 2 || scale == 4;
}

Rgb StageCodeColour(std::uint8_t code) {
  // Uses the same sampling as DrawStage, so tests can compare this colour with a drawn centre
  // pixel.
  return CellColour(code, kCentre, kCentre);
}

Rgb StageArrowColour() {
  return kArrow;
}

std::pair<int, int> StageCellCentre(int cell, int scale) {
  const int side = kStageCellPixels * scale;
  // With 32 cells a side, cell 33 is in column 1, row 1. At scale 2 each cell is 24 pixels wide,
  // so its centre is (36, 36).
  return {side * (cell % kSphereGridSide) + side / 2, side * (cell / kSphereGridSide) + side / 2};
}

StagePicture DrawStage(const Bytes& cells, int scale, const std::optional<StageArrow>& arrow) {
  StagePicture picture;
  const int side = kStageCellPixels * scale;
  // The picture is square. At scale 4, for example, it is 48 × 32 = 1536 pixels a side.
  picture.width = picture.height = side * kSphereGridSide;
  picture.rgb.resize(3 * static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int cell = (y / side) * kSphereGridSide + x / side;
      // The colour at the pixel's middle, in the cell's own 12-pixel measure.
      const double u = (x % side + 0.5) / scale;
      const double v = (y % side + 0.5) / scale;
      const std::uint8_t code =
          static_cast<std::size_t>(cell) < cells.size() ? cells[cell] : std::uint8_t{kSphereEmpty};
      Rgb colour = CellColour(code, u, v);
      // The arrow is drawn over whatever the cell holds.
      if (arrow && arrow->cell == cell && InArrow(u, v, arrow->facing)) colour = kArrow;
      // The grid line takes each cell's first pixel row and column, but only where the floor
      // shows, so shapes are never cut.
      if (colour == kFloor && (x % side == 0 || y % side == 0)) colour = kLine;
      std::uint8_t* out = &picture.rgb[3 * (static_cast<std::size_t>(y) * picture.width + x)];
      out[0] = colour.r;
      out[1] = colour.g;
      out[2] = colour.b;
    }
  }
  return picture;
}

namespace {

using WritePng = decltype(&png_image_write_to_memory);

// libpng, loaded at the first picture: of every command and window, only the picture export uses
// it.
WritePng LoadPngWriter(std::string& why) {
  // LoadOnce is given the opening lambda. A null result means failure, with the reason in `why`.
  const WritePng* write = LoadOnce<WritePng>(
      [](std::string& reason) {
        return OpenSharedFunction<WritePng>(ZELVANE_PNG_SONAME, "png_image_write_to_memory",
                                            reason);
      },
      why);
  return write != nullptr ? *write : nullptr;
}

}  // namespace

Status WriteStagePng(const std::string& path, const StagePicture& picture) {
  std::string why;
  const WritePng write = LoadPngWriter(why);
  if (write == nullptr) return Status::Fail("cannot make the picture: " + why);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With a null buffer, libpng only reports the encoded size in `size`. A row stride of 0 means
  // rows are packed with no padding.
  if (!write(&image, nullptr, &size, 0, picture.rgb.data(), 0, nullptr)) {
    return Status::Fail(std::string("cannot make the picture: ") + image.message);
  }
  Bytes encoded(size);
  // The second call encodes into a buffer of the reported size.
  if (!write(&image, encoded.data(), &size, 0, picture.rgb.data(), 0, nullptr)) {
    return Status::Fail(std::string("cannot make the picture: ") + image.message);
  }
  // Shrinks the buffer to the bytes libpng actually wrote.
  encoded.resize(size);
  OutputFile file;
  // Create, Write and Commit, with the encoded PNG only put into place at Commit.
  if (Status created = file.Create(path); !created.ok()) return created;
  if (Status wrote = file.Write(encoded); !wrote.ok()) return wrote;
  return file.Commit();
}

}  // namespace zelvane
