// The drawing primitives: exact lines and boxes, the dither, masks, embossing, colours, fonts.
#include <tolvar/Error.h>
#include "toolbar/ascMemoryBitmap.h"
#include "toolbar/ascPaintEffects.h"
#include "toolbar/basGDI.h"
#include "toolbar/clsLogFont.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tolvar {
namespace {

// Opaque QRgb values, so they compare equal to what QImage::pixel returns on an RGB32 image.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGrey = 0xFFC0C0C0;

// A grey RGB32 canvas, 12 by 12 unless sized otherwise; grey marks every pixel left untouched.
QImage Canvas(int w = 12, int h = 12) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kGrey);
  return img;
}

// Builds the expected lists, written in the row-major order that PixelsOf produces, so the two
// compare directly.
QStringList Pts(std::initializer_list<const char*> points) {
  QStringList out;
  for (const char* p : points) out << QLatin1String(p);
  return out;
}

// The set of pixel coordinates having a colour, as "x,y" texts.
QStringList PixelsOf(const QImage& img, QRgb color) {
  QStringList out;
  // Scans rows top to bottom and each row left to right, so the order of the list is fixed.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == color) out << QStringLiteral("%1,%2").arg(x).arg(y);
  return out;
}

// Lines are half-open. From (1,1) to (4,1) covers x 1, 2 and 3; drawn leftwards from x 4 to x 1
// the end is dropped, leaving 4, 3 and 2; a line from a point to itself draws nothing.
TEST(PaintPrimitives, LinesIncludeTheirStartAndExcludeTheirEnd) {
  QImage img = Canvas();
  {
    QPainter p(&img);
    DrawLine(p, 1, 1, 4, 1, kRed);    // rightwards
    DrawLine(p, 4, 3, 1, 3, kBlue);   // leftwards
    DrawLine(p, 6, 1, 6, 3, kBlack);  // downwards
    DrawLine(p, 8, 8, 8, 8, kWhite);  // empty
  }
  EXPECT_EQ(PixelsOf(img, kRed), Pts({"1,1", "2,1", "3,1"}));
  EXPECT_EQ(PixelsOf(img, kBlue), Pts({"2,3", "3,3", "4,3"}));
  EXPECT_EQ(PixelsOf(img, kBlack), Pts({"6,1", "6,2"}));
  EXPECT_TRUE(PixelsOf(img, kWhite).isEmpty());
}

// DrawBox(2,2,5,4) spans x 2..7 and y 2..6, the width and height added to the origin. The
// top-right and bottom-left corners take the second colour, and the outline holds 2*6 + 2*3 = 18
// pixels.
TEST(PaintPrimitives, DrawBoxOutlinesWithBottomRightColourInTwoCorners) {
  QImage img = Canvas();
  {
    QPainter p(&img);
    DrawBox(p, 2, 2, 5, 4, kWhite, kBlack);
  }
  EXPECT_EQ(img.pixel(2, 2), kWhite);  // top-left
  EXPECT_EQ(img.pixel(7, 2), kBlack);  // top-right
  EXPECT_EQ(img.pixel(2, 6), kBlack);  // bottom-left
  EXPECT_EQ(img.pixel(7, 6), kBlack);  // bottom-right
  EXPECT_EQ(img.pixel(4, 2), kWhite);
  EXPECT_EQ(img.pixel(2, 4), kWhite);
  EXPECT_EQ(img.pixel(4, 4), kGrey) << "inside untouched";
  EXPECT_EQ(img.pixel(8, 2), kGrey) << "outlines x..x+w only";
  EXPECT_EQ(PixelsOf(img, kWhite).size() + PixelsOf(img, kBlack).size(), 2 * 6 + 2 * 3);
}

// Draw3DRect(1,1,6,5) spans x 1..6 and y 1..5, one pixel less each way than DrawBox. The top row
// and left column take the first colour, so each colour gets 9 of the 18 outline pixels.
TEST(PaintPrimitives, Draw3DRectPutsTopRightInTopLeftColour) {
  QImage img = Canvas();
  {
    QPainter p(&img);
    Draw3DRect(p, 1, 1, 6, 5, kWhite, kBlack);
  }
  EXPECT_EQ(img.pixel(1, 1), kWhite);
  EXPECT_EQ(img.pixel(6, 1), kWhite);
  EXPECT_EQ(img.pixel(1, 5), kBlack);
  EXPECT_EQ(img.pixel(6, 5), kBlack);
  EXPECT_EQ(img.pixel(7, 1), kGrey);
  EXPECT_EQ(PixelsOf(img, kWhite).size(), 5 + 4);
  EXPECT_EQ(PixelsOf(img, kBlack).size(), 5 + 4);
}

// The 8-pixel dither starts its phase at (2,2), not at the canvas origin. The pattern stops at the
// edge of the 24 by 24 rectangle, so exactly half of its 576 pixels turn white.
TEST(PaintPrimitives, CheckedPatternStartsItsPhaseAtTheRectangle) {
  ascMemoryBitmap dither;
  ASSERT_TRUE(dither.CreateByResource(QStringLiteral("DITHER")));
  ASSERT_EQ(dither.Width(), 8);
  QImage img = Canvas(30, 30);
  {
    QPainter p(&img);
    ascPaintEffects().PaintCheckedPattern(p, dither.Image(), 2, 2, 24, 24, kWhite, kGrey);
  }
  EXPECT_EQ(img.pixel(2, 2), kWhite);
  EXPECT_EQ(img.pixel(10, 2), kWhite);
  EXPECT_EQ(img.pixel(3, 2), kGrey);
  EXPECT_EQ(img.pixel(2, 3), kGrey);
  EXPECT_EQ(img.pixel(3, 3), kWhite);
  EXPECT_EQ(img.pixel(25, 25), kWhite);
  EXPECT_EQ(img.pixel(26, 26), kGrey) << "cut at the rectangle";
  EXPECT_EQ(PixelsOf(img, kWhite).size(), 24 * 24 / 2);
}

// Picture pixels in the mask colour let the canvas show through. Only the blue pixel at picture
// (1,1) lands, at canvas (4,4), because the picture is placed at (3,3).
TEST(PaintPrimitives, TransparentPictureShowsTheBackgroundWhereTheMaskColourWas) {
  QImage pic(4, 4, QImage::Format_RGB32);
  pic.fill(qRgb(255, 0, 255));
  pic.setPixel(1, 1, kBlue);
  QImage img = Canvas();
  {
    QPainter p(&img);
    ascPaintEffects().PaintTransparentPicture(p, MakePicture(pic), 3, 3, 4, 4, 0, 0,
                                              qRgb(255, 0, 255));
  }
  EXPECT_EQ(img.pixel(4, 4), kBlue);
  EXPECT_EQ(img.pixel(3, 3), kGrey);
  EXPECT_TRUE(PixelsOf(img, qRgb(255, 0, 255)).isEmpty());
}

// Metafile pictures draw nothing through either the transparent path or the standard path.
TEST(PaintPrimitives, MetafilesAreNotDrawnByThePicturePaths) {
  QImage pic(4, 4, QImage::Format_RGB32);
  pic.fill(kBlue);
  const auto meta = MakePicture(pic, PictureType::Metafile);
  QImage img = Canvas();
  {
    QPainter p(&img);
    ascPaintEffects fx;
    fx.PaintTransparentPicture(p, meta, 0, 0, 4, 4, 0, 0, kWhite);
    fx.PaintStandardPicture(p, meta, 0, 0, 4, 4, 0, 0);
  }
  EXPECT_TRUE(PixelsOf(img, kBlue).isEmpty());
}

// The picture is placed at (4,4), so picture (1,1) maps to canvas (5,5). Canvas (6,5), where the
// light pixel from picture (2,1) would go, stays grey.
TEST(PaintPrimitives, DisabledPictureIsEmbossedInHighlightAndShadow) {
  QImage pic(4, 4, QImage::Format_RGB32);
  pic.fill(qRgb(255, 0, 255));
  pic.setPixel(1, 1, kBlack);
  pic.setPixel(2, 1, kWhite);  // light pixels vanish
  QImage img = Canvas();
  {
    QPainter p(&img);
    ascPaintEffects().PaintDisabledDC(p, 4, 4, 4, 4, pic, 0, 0, qRgb(255, 0, 255), kWhite, kRed);
  }
  EXPECT_EQ(img.pixel(5, 5), kRed);    // dark pixel in the shadow colour
  EXPECT_EQ(img.pixel(6, 6), kWhite);  // its highlight one pixel down and right
  EXPECT_EQ(img.pixel(6, 5), kGrey);
  EXPECT_EQ(img.pixel(4, 4), kGrey) << "masked pixels stay transparent";
}

// CreateByPicture throws TolvarError for an icon picture, with a number, a text and a source
// ending in the method name, while a bitmap picture is accepted. After a failed CreateByFile,
// Picture() is null even though a bitmap was loaded just before.
TEST(PaintPrimitives, MemoryBitmapRefusesPicturesThatAreNotBitmaps) {
  ascMemoryBitmap bmp;
  const auto icon = MakePicture(QImage(8, 8, QImage::Format_ARGB32), PictureType::Icon);
  try {
    bmp.CreateByPicture(icon);
    FAIL() << "no error";
  } catch (const TolvarError& e) {
    EXPECT_EQ(e.number(), 481);
    EXPECT_EQ(e.text(), QStringLiteral("Picture property must be of type Bitmap"));
    EXPECT_TRUE(e.source().endsWith(QStringLiteral("CreateByPicture")));
  }
  EXPECT_TRUE(bmp.CreateByPicture(MakePicture(QImage(3, 5, QImage::Format_RGB32))));
  EXPECT_EQ(bmp.Height(), 5);
  EXPECT_FALSE(bmp.CreateByFile(QStringLiteral("/nonexistent/picture.bmp")));
  EXPECT_EQ(bmp.Picture(), nullptr);
}

// Rotation 90 gives escapement 900, ten times the angle. At that rotation charset 255 is replaced
// by 0 and outPrecision is 7, while rotation 360 gives back charset 255 and outPrecision 0.
// SetLogFont(nullptr) drops the handle.
TEST(PaintPrimitives, RotatedFontRules) {
  clsLogFont lf;
  const QFont font(QStringLiteral("DejaVu Sans"), 12);
  lf.SetRotation(90);
  lf.SetLogFont(&font, 255);
  EXPECT_EQ(lf.Fields().charset, 0) << "a turned symbol font gets the default charset";
  EXPECT_EQ(lf.Fields().escapement, 900);
  EXPECT_EQ(lf.Fields().outPrecision, 7);
  lf.SetRotation(360);
  EXPECT_EQ(lf.Fields().charset, 255);
  EXPECT_EQ(lf.Fields().outPrecision, 0);
  ASSERT_TRUE(lf.Handle().has_value());
  lf.SetLogFont(nullptr);
  EXPECT_FALSE(lf.Handle().has_value());
}

// Each palette role gets a distinct colour so that any mix-up shows. Values with the high bit set
// select palette entries, read back as 0xRRGGBB, and an unknown entry gives -1.
TEST(PaintPrimitives, SystemColoursComeFromThePalette) {
  QPalette pal;
  pal.setColor(QPalette::Button, QColor(1, 2, 3));
  pal.setColor(QPalette::Light, QColor(4, 5, 6));
  pal.setColor(QPalette::Dark, QColor(7, 8, 9));
  pal.setColor(QPalette::Midlight, QColor(10, 11, 12));
  pal.setColor(QPalette::Shadow, QColor(13, 14, 15));
  pal.setColor(QPalette::Disabled, QPalette::Text, QColor(16, 17, 18));
  pal.setColor(QPalette::ToolTipBase, QColor(19, 20, 21));
  struct Case {
    OleColor ole;
    int64_t rgb;
  } cases[] = {
      {0x8000000F, 0x010203}, {0x80000014, 0x040506}, {0x80000010, 0x070809},
      {0x80000016, 0x0A0B0C}, {0x80000015, 0x0D0E0F}, {0x80000011, 0x101112},
      {0x80000018, 0x131415}, {0x000000FF, 0xFF0000},  // OLE red is the low byte
      {0x00FF0000, 0x0000FF}, {0x800000FF, -1},        // no such system colour
  };
  for (const auto& c : cases) EXPECT_EQ(TranslateColor(c.ole, pal), c.rgb) << std::hex << c.ole;
}

// Releasing first means the count starts with no shared instance. SharedPaintEffects returns the
// same object on every call and raises Live() by exactly one, and releasing it lowers Live() back.
TEST(PaintPrimitives, SharedPaintEffectsLivesUntilReleased) {
  ReleaseSharedPaintEffects();
  const int before = ascPaintEffects::Live();
  ascPaintEffects& a = SharedPaintEffects();
  EXPECT_EQ(&a, &SharedPaintEffects());
  EXPECT_EQ(ascPaintEffects::Live(), before + 1);
  ReleaseSharedPaintEffects();
  EXPECT_EQ(ascPaintEffects::Live(), before);
}

}  // namespace
}  // namespace tolvar
