/*
 * Draws pictures onto a QPainter: bitmaps and icons drawn plainly, with one colour treated as
 * transparent, or embossed in a highlight and a shadow colour for the disabled look, plus tiling
 * and the checked dither fill. Icons are first drawn onto a surface filled with the mask colour,
 * so the bitmap paths can handle them. PaintDisabledPicture first lays a bitmap transparently on
 * white, so its masked pixels count as light. The object keeps no state of its own: a counter
 * tracks live objects, and SharedPaintEffects hands out one lazily made instance until
 * ReleaseSharedPaintEffects ends it.
 */
#include "toolbar/ascPaintEffects.h"

#include <tolvar/Error.h>
#include "toolbar/ErrorReporting.h"
#include "toolbar/basGDI.h"

#include <QPainter>

#include <memory>

namespace tolvar {
namespace {

// Raised by each constructor and lowered by each destructor, so it counts every object, shared or
// not.
int g_live = 0;
// The object SharedPaintEffects hands out; it is null before the first call and after a release.
std::unique_ptr<ascPaintEffects> g_shared;

// Compares the colour bytes only and ignores alpha, so an ARGB pixel from Block still matches an
// RGB mask colour.
bool SameRgb(QRgb a, QRgb b) {
  return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

// Pixels counted light by the embossing; masked pixels are painted white first.
bool IsLight(QRgb p) {
  // A pixel counts as light when it is mostly transparent or when its grey level is 192 or more;
  // the embossing leaves every light pixel out.
  return qAlpha(p) < 128 || qGray(p) >= 192;
}

QImage Block(const QImage& source, int x, int y, int w, int h) {
  // Converting to ARGB32 lets PaintTransparentDC clear pixels to full transparency inside the
  // copy.
  return source.copy(x, y, w, h).convertToFormat(QImage::Format_ARGB32);
}

// The icon drawn on a surface of the mask colour, so it can go through the bitmap paths.
QImage IconOnMask(const PicturePtr& pic, int w, int h, QRgb mask) {
  QImage surface(w, h, QImage::Format_RGB32);
  surface.fill(mask);
  QPainter p(&surface);
  // The icon is scaled to fill the whole w x h surface; wherever it leaves pixels uncovered, the
  // mask colour shows through.
  p.drawImage(QRect(0, 0, w, h), pic->image);
  return surface;
}

}  // namespace

ascPaintEffects::ascPaintEffects() {
  ++g_live;
}
ascPaintEffects::~ascPaintEffects() {
  --g_live;
}
int ascPaintEffects::Live() {
  return g_live;
}

void ascPaintEffects::TileBitmapToHDC(QPainter& dest, const PicturePtr& picSource, int lLeft,
                                      int lTop, int lWidth, int lHeight, int lDestLeft,
                                      int lDestTop, int lDestWidth, int lDestHeight) const {
  if (!picSource || picSource->type != PictureType::Bitmap)
    throw TolvarError(kErrInvalidPicture, QStringLiteral("Tolvar.ascPaintEffects:TileBitmapToHDC"),
                      QStringLiteral("Picture property must be of type Bitmap"));
  // An empty tile would never advance the loops, so a zero or negative tile size draws nothing.
  // With a 16-pixel tile over a 40-pixel width, the tile is drawn at x 0, 16 and 32, and the last
  // copy is clipped to 8 pixels.
  if (lWidth <= 0 || lHeight <= 0) return;
  const QImage tile = picSource->image.copy(lLeft, lTop, lWidth, lHeight);
  for (int y = 0; y < lDestHeight; y += lHeight)
    for (int x = 0; x < lDestWidth; x += lWidth)
      dest.drawImage(
          QPoint(lDestLeft + x, lDestTop + y), tile,
          QRect(0, 0, std::min(lWidth, lDestWidth - x), std::min(lHeight, lDestHeight - y)));
}

void ascPaintEffects::PaintDisabledPicture(QPainter& dest, const PicturePtr& picSource, int xDest,
                                           int yDest, int Width, int Height, int xSrc, int ySrc,
                                           QRgb clrMask, const QPalette& palette) const {
  if (!picSource || picSource->type == PictureType::None) return;
  // These are the same values as defaults::kHighlightColor and kShadowColor, resolved through the
  // given palette.
  const QRgb highlight = ToRgb(0x80000014, palette);
  const QRgb shadow = ToRgb(0x80000010, palette);
  if (picSource->type == PictureType::Icon) {
    PaintDisabledPictureEx(dest, xDest, yDest, Width, Height, picSource, xSrc, ySrc, clrMask,
                           highlight, shadow);
    return;
  }
  if (picSource->type != PictureType::Bitmap) return;
  QImage white(Width, Height, QImage::Format_RGB32);
  white.fill(qRgb(255, 255, 255));
  {
    QPainter p(&white);
    PaintTransparentPicture(p, picSource, 0, 0, Width, Height, xSrc, ySrc, clrMask);
  }
  // White is passed as the mask, so everything the transparent pass left showing counts as light
  // and is not embossed.
  PaintDisabledDC(dest, xDest, yDest, Width, Height, white, 0, 0, qRgb(255, 255, 255), highlight,
                  shadow);
}

void ascPaintEffects::PaintCheckedPattern(QPainter& dest, const QImage& pattern, int xDest,
                                          int yDest, int wRequired, int hRequired, QRgb clrRequired,
                                          QRgb background) const {
  if (pattern.width() < 8 || pattern.height() < 8 || wRequired <= 0 || hRequired <= 0) return;
  QImage tile(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      tile.setPixel(x, y, SameRgb(pattern.pixel(x, y), qRgb(0, 0, 0)) ? background : clrRequired);
  QBrush brush(tile);
  // The brush transform anchors the pattern at the rectangle's corner, so the dither stays in step
  // with the button and not with the painter's origin.
  brush.setTransform(QTransform::fromTranslate(xDest, yDest));
  dest.fillRect(xDest, yDest, wRequired, hRequired, brush);
}

void ascPaintEffects::PaintDisabledPictureEx(QPainter& dest, int xDest, int yDest, int Width,
                                             int Height, const PicturePtr& picSource, int xSrc,
                                             int ySrc, QRgb clrMask, QRgb clrHighlight,
                                             QRgb clrShadow) const {
  if (!picSource) return;
  if (picSource->type == PictureType::Bitmap) {
    PaintDisabledDC(dest, xDest, yDest, Width, Height, picSource->image, xSrc, ySrc, clrMask,
                    clrHighlight, clrShadow);
  } else if (picSource->type == PictureType::Icon) {
    PaintDisabledDC(dest, xDest, yDest, Width, Height,
                    IconOnMask(picSource, Width, Height, clrMask), 0, 0, clrMask, clrHighlight,
                    clrShadow);
  }
}

void ascPaintEffects::PaintDisabledDC(QPainter& dest, int xDest, int yDest, int Width, int Height,
                                      const QImage& source, int xSrc, int ySrc, QRgb clrMask,
                                      QRgb clrHighlight, QRgb clrShadow) const {
  if (Width <= 0 || Height <= 0) return;
  const QImage block = Block(source, xSrc, ySrc, Width, Height);
  // The embossed picture: dark pixels in the highlight one pixel down-right, then in the shadow.
  QImage work(Width, Height, QImage::Format_ARGB32);
  work.fill(Qt::transparent);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const QRgb p = block.pixel(x, y);
      if (!IsLight(p) && !SameRgb(p, clrMask) && x + 1 < Width && y + 1 < Height)
        work.setPixel(x + 1, y + 1, clrHighlight | 0xFF000000u);
    }
  // The shadow pass runs second, so a dark pixel keeps the shadow even where the pixel above-left
  // of it put a highlight there. Dark pixels in the last row or column get no highlight.
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const QRgb p = block.pixel(x, y);
      if (!IsLight(p) && !SameRgb(p, clrMask)) work.setPixel(x, y, clrShadow | 0xFF000000u);
    }
  dest.drawImage(xDest, yDest, work);
}

void ascPaintEffects::PaintTransparentDC(QPainter& dest, int xDest, int yDest, int Width,
                                         int Height, const QImage& source, int xSrc, int ySrc,
                                         QRgb clrMask) const {
  if (Width <= 0 || Height <= 0) return;
  QImage block = Block(source, xSrc, ySrc, Width, Height);
  for (int y = 0; y < block.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(block.scanLine(y));
    for (int x = 0; x < block.width(); ++x)
      if (SameRgb(line[x], clrMask)) line[x] = 0;
  }
  dest.drawImage(xDest, yDest, block);
}

void ascPaintEffects::PaintTransparentPicture(QPainter& dest, const PicturePtr& picSource,
                                              int xDest, int yDest, int Width, int Height, int xSrc,
                                              int ySrc, QRgb clrMask) const {
  if (!picSource) return;
  if (picSource->type == PictureType::Bitmap) {
    PaintTransparentDC(dest, xDest, yDest, Width, Height, picSource->image, xSrc, ySrc, clrMask);
  } else if (picSource->type == PictureType::Icon) {
    PaintTransparentDC(dest, xDest, yDest, Width, Height,
                       IconOnMask(picSource, Width, Height, clrMask), 0, 0, clrMask);
  }
}

void ascPaintEffects::PaintStandardPicture(QPainter& dest, const PicturePtr& picSource, int xDest,
                                           int yDest, int Width, int Height, int xSrc,
                                           int ySrc) const {
  if (!picSource) return;
  // A bitmap is copied 1:1 from its source rectangle, while an icon is scaled into the destination
  // rectangle and xSrc and ySrc are ignored.
  if (picSource->type == PictureType::Bitmap)
    dest.drawImage(QPoint(xDest, yDest), picSource->image, QRect(xSrc, ySrc, Width, Height));
  else if (picSource->type == PictureType::Icon)
    dest.drawImage(QRect(xDest, yDest, Width, Height), picSource->image);
}

ascPaintEffects& SharedPaintEffects() {
  // The next call after a release creates a new object.
  if (!g_shared) g_shared = std::make_unique<ascPaintEffects>();
  return *g_shared;
}

void ReleaseSharedPaintEffects() {
  g_shared.reset();
}

}  // namespace tolvar
