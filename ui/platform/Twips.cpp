/*
 * Converts between twips and pixels on each axis, at 1440 twips per inch over the screen's logical
 * dpi. A null screen means the primary screen; with no screen or a dpi that is not positive, 96
 * dpi is used. At 96 dpi a pixel is 15 twips, so 1500 twips is 100 pixels; at 120 dpi a pixel is
 * 12 twips.
 */
#include "ui/platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace zelvane {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kFallbackDpi = 96.0;

const QScreen* Pick(const QScreen* screen) {
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

double DpiX(const QScreen* screen) {
  const QScreen* s = Pick(screen);
  return s != nullptr && s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : kFallbackDpi;
}

double DpiY(const QScreen* screen) {
  const QScreen* s = Pick(screen);
  return s != nullptr && s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : kFallbackDpi;
}

}  // namespace

double TwipsPerPixelX(const QScreen* screen) {
  return kTwipsPerInch / DpiX(screen);
}
double TwipsPerPixelY(const QScreen* screen) {
  return kTwipsPerInch / DpiY(screen);
}

int TwipsToPixelsX(double twips, const QScreen* screen) {
  // lround rounds halves away from zero: 22.5 twips at 96 dpi is 1.5 pixels, which becomes 2.
  return static_cast<int>(std::lround(twips / TwipsPerPixelX(screen)));
}
int TwipsToPixelsY(double twips, const QScreen* screen) {
  return static_cast<int>(std::lround(twips / TwipsPerPixelY(screen)));
}
int PixelsToTwipsX(int pixels, const QScreen* screen) {
  return static_cast<int>(std::lround(pixels * TwipsPerPixelX(screen)));
}
int PixelsToTwipsY(int pixels, const QScreen* screen) {
  return static_cast<int>(std::lround(pixels * TwipsPerPixelY(screen)));
}

}  // namespace zelvane
