/*
 * Builds the font captions are drawn with from a source font and a rotation. SetLogFont or
 * SetRotation rebuilds both the LogFontFields description and the QFont handle through
 * CreateRotatedFont. A null font clears the font, and the stored rotation is kept for the next
 * font set.
 */
#include "toolbar/clsLogFont.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace tolvar {
namespace {

// Whole turns count as unturned: 360 and -720 give false, 90 and -90 give true.
bool Turned(float rotation) {
  return std::fmod(rotation, 360.0f) != 0.0f;
}

qreal ScreenDpiY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

// The handle is dropped first, so a null font leaves Handle() empty, while fields_ and charset_
// keep their last values.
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

// Without a font the rotation is only stored; the next SetLogFont builds with it.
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
  fields_ = {};
  // Points to pixels, negated: 9 pt at 96 dpi gives 9 * 96 / 72 = 12, so height is -12.
  fields_.height = -static_cast<int>(std::lround(f.pointSizeF() * ScreenDpiY() / 72.0));
  // Tenths of a degree: a rotation of 90 gives 900.
  fields_.escapement = static_cast<int>(std::lround(rotation_ * 10));
  fields_.orientation = fields_.escapement;
  fields_.weight = f.bold() ? 700 : 400;
  fields_.italic = f.italic();
  fields_.underline = f.underline();
  fields_.strikeOut = f.strikeOut();
  // The symbol charset has no outline faces to turn.
  fields_.charset = (charset_ == 255 && turned) ? 0 : charset_;
  fields_.outPrecision = turned ? 7 : 0;
  fields_.faceName = f.family().left(32);

  QFont built(fields_.faceName);
  // At least one pixel, so a zero point size still yields a usable font.
  built.setPixelSize(std::max(1, -fields_.height));
  built.setBold(fields_.weight >= 700);
  built.setItalic(fields_.italic);
  built.setUnderline(fields_.underline);
  built.setStrikeOut(fields_.strikeOut);
  if (turned) built.setStyleStrategy(QFont::ForceOutline);
  handle_ = built;
}

}  // namespace tolvar
