#include "clsLogFont.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tolvar {
namespace {

bool Turned(float rotation) {
  return std::fmod(rotation, 360.0f) != 0.0f;
}

qreal ScreenDpiY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

void clsLogFont::SetLogFont(const QFont* font, int charset) {
  handle_.reset();
  if (!font) {
    font_.reset();
    return;
  }
  font_ = *font;
  charset_ = charset;
  CreateRotatedFont();
}

void clsLogFont::SetRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  if (font_) CreateRotatedFont();
}

QTransform clsLogFont::Transform(qreal x, qreal y) const {
  // Positive rotation turns text counter-clockwise; screen y grows downwards.
  return QTransform::fromTranslate(x, y).rotate(-rotation_);
}

void clsLogFont::CreateRotatedFont() {
  const QFont& f = *font_;
  const bool turned = Turned(rotation_);
  spec_ = {};
  spec_.height = -static_cast<int>(std::lround(f.pointSizeF() * ScreenDpiY() / 72.0));
  spec_.escapement = static_cast<int>(std::lround(rotation_ * 10));
  spec_.orientation = spec_.escapement;
  spec_.weight = f.bold() ? 700 : 400;
  spec_.italic = f.italic();
  spec_.underline = f.underline();
  spec_.strikeOut = f.strikeOut();
  // The symbol charset has no outline faces to turn.
  spec_.charset = (charset_ == 255 && turned) ? 0 : charset_;
  spec_.outPrecision = turned ? 7 : 0;
  spec_.faceName = f.family().left(32);

  QFont built(spec_.faceName);
  built.setPixelSize(std::max(1, -spec_.height));
  built.setBold(spec_.weight >= 700);
  built.setItalic(spec_.italic);
  built.setUnderline(spec_.underline);
  built.setStrikeOut(spec_.strikeOut);
  if (turned) built.setStyleStrategy(QFont::ForceOutline);
  handle_ = built;
}

}  // namespace tolvar
