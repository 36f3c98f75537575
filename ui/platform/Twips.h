#pragma once
// Window placements are kept in twips (1/1440 inch); the screen's logical dots per inch convert.

class QScreen;

namespace zelvane {

/// Twips per pixel across and down on `screen` (the primary screen when null).
double TwipsPerPixelX(const QScreen* screen = nullptr);
double TwipsPerPixelY(const QScreen* screen = nullptr);

int TwipsToPixelsX(double twips, const QScreen* screen = nullptr);
int TwipsToPixelsY(double twips, const QScreen* screen = nullptr);
int PixelsToTwipsX(int pixels, const QScreen* screen = nullptr);
int PixelsToTwipsY(int pixels, const QScreen* screen = nullptr);

}  // namespace zelvane
