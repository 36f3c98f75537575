#pragma once
// The ways a picture goes onto a toolbar: plainly, with a transparent mask colour, embossed
// when disabled, and the checked dither pattern. One object serves every toolbar of a process.

#include <tolvar/Picture.h>

#include <QImage>
#include <QPalette>
#include <QRgb>

class QPainter;

namespace tolvar {

class ascPaintEffects {
 public:
  ascPaintEffects();
  ~ascPaintEffects();
  ascPaintEffects(const ascPaintEffects&) = delete;
  ascPaintEffects& operator=(const ascPaintEffects&) = delete;

  /// Objects alive in this process.
  static int Live();

  /// Repeats the source's top-left lWidth x lHeight block over the destination rectangle.
  /// Throws TolvarError 481 unless the source is a bitmap.
  void TileBitmapToHDC(QPainter& dest, const PicturePtr& picSource, int lLeft, int lTop, int lWidth,
                       int lHeight, int lDestLeft, int lDestTop, int lDestWidth,
                       int lDestHeight) const;
  /// Embossed look of a picture, in the palette's 3D highlight and button shadow colours.
  void PaintDisabledPicture(QPainter& dest, const PicturePtr& picSource, int xDest, int yDest,
                            int Width, int Height, int xSrc, int ySrc, QRgb clrMask,
                            const QPalette& palette) const;
  /// Covers the rectangle with the 8 x 8 pattern: black pattern pixels take `background`,
  /// the others `clrRequired`; the phase starts at the rectangle's top-left corner.
  void PaintCheckedPattern(QPainter& dest, const QImage& pattern, int xDest, int yDest,
                           int wRequired, int hRequired, QRgb clrRequired, QRgb background) const;
  void PaintDisabledPictureEx(QPainter& dest, int xDest, int yDest, int Width, int Height,
                              const PicturePtr& picSource, int xSrc, int ySrc, QRgb clrMask,
                              QRgb clrHighlight, QRgb clrShadow) const;
  void PaintDisabledDC(QPainter& dest, int xDest, int yDest, int Width, int Height,
                       const QImage& source, int xSrc, int ySrc, QRgb clrMask, QRgb clrHighlight,
                       QRgb clrShadow) const;
  void PaintTransparentDC(QPainter& dest, int xDest, int yDest, int Width, int Height,
                          const QImage& source, int xSrc, int ySrc, QRgb clrMask) const;
  void PaintTransparentPicture(QPainter& dest, const PicturePtr& picSource, int xDest, int yDest,
                               int Width, int Height, int xSrc, int ySrc, QRgb clrMask) const;
  void PaintStandardPicture(QPainter& dest, const PicturePtr& picSource, int xDest, int yDest,
                            int Width, int Height, int xSrc, int ySrc) const;
};

/// The process-wide object, created on first need.
ascPaintEffects& SharedPaintEffects();
/// Ends the process-wide object (the last toolbar going away).
void ReleaseSharedPaintEffects();

}  // namespace tolvar
