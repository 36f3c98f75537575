#include "toolbar/basGDI.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <cstdlib>

namespace tolvar {
namespace {

struct SystemColor {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// System colour indexes 0..30 mapped onto palette roles.
constexpr std::array<SystemColor, 31> kSystemColors = {{
    {QPalette::Active, QPalette::Mid},              // 0 scroll bar
    {QPalette::Active, QPalette::Dark},             // 1 desktop
    {QPalette::Active, QPalette::Highlight},        // 2 active caption
    {QPalette::Inactive, QPalette::Mid},            // 3 inactive caption
    {QPalette::Active, QPalette::Window},           // 4 menu
    {QPalette::Active, QPalette::Base},             // 5 window
    {QPalette::Active, QPalette::Shadow},           // 6 window frame
    {QPalette::Active, QPalette::WindowText},       // 7 menu text
    {QPalette::Active, QPalette::WindowText},       // 8 window text
    {QPalette::Active, QPalette::HighlightedText},  // 9 caption text
    {QPalette::Active, QPalette::Button},           // 10 active border
    {QPalette::Inactive, QPalette::Button},         // 11 inactive border
    {QPalette::Active, QPalette::Dark},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},        // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},  // 14 highlighted text
    {QPalette::Active, QPalette::Button},           // 15 button face
    {QPalette::Active, QPalette::Dark},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText},       // 18 button text
    {QPalette::Inactive, QPalette::WindowText},     // 19 inactive caption text
    {QPalette::Active, QPalette::Light},            // 20 3D highlight
    {QPalette::Active, QPalette::Shadow},           // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},         // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},      // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},      // 24 tooltip background
    {QPalette::Active, QPalette::Button},           // 25 unused
    {QPalette::Active, QPalette::Link},             // 26 hot light
    {QPalette::Active, QPalette::Highlight},        // 27 active caption gradient
    {QPalette::Inactive, QPalette::Mid},            // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},        // 29 menu highlight
    {QPalette::Active, QPalette::Window},           // 30 menu bar
}};

}  // namespace

int64_t TranslateColor(OleColor color, const QPalette& palette) {
  const uint32_t kind = color >> 24;
  if (kind == 0x80) {
    const uint32_t index = color & 0xFFFFFF;
    if (index >= kSystemColors.size()) return -1;
    const auto& sc = kSystemColors[index];
    return palette.color(sc.group, sc.role).rgb() & 0xFFFFFF;
  }
  if (kind != 0x00 && kind != 0x02) return -1;  // palette indexes need a palette we do not keep
  // OLE colours hold blue in the high byte and red in the low one.
  return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF) & 0xFFFFFF;
}

QRgb ToRgb(OleColor color, const QPalette& palette) {
  const int64_t rgb = TranslateColor(color, palette);
  return rgb < 0 ? qRgb(0, 0, 0) : (static_cast<QRgb>(rgb) | 0xFF000000u);
}

void DrawLine(QPainter& p, int x1, int y1, int x2, int y2, QRgb color) {
  if (x1 == x2 && y1 == y2) return;
  if (y1 == y2) {
    const int from = x1 < x2 ? x1 : x2 + 1;
    p.fillRect(from, y1, std::abs(x2 - x1), 1, QColor::fromRgb(color));
    return;
  }
  if (x1 == x2) {
    const int from = y1 < y2 ? y1 : y2 + 1;
    p.fillRect(x1, from, 1, std::abs(y2 - y1), QColor::fromRgb(color));
    return;
  }
  // Diagonals: step along the longer axis, the last point left out.
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  p.setPen(QColor::fromRgb(color));
  for (int i = 0; i < steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    p.drawPoint(static_cast<int>(std::lround(x1 + (x2 - x1) * t)),
                static_cast<int>(std::lround(y1 + (y2 - y1) * t)));
  }
}

void DrawBox(QPainter& p, int x, int y, int w, int h, QRgb tl, QRgb br) {
  DrawLine(p, x, y, x + w + 1, y, tl);
  DrawLine(p, x + w, y, x + w, y + h + 1, br);
  DrawLine(p, x, y + h, x + w + 1, y + h, br);
  DrawLine(p, x, y, x, y + h, tl);
}

void Draw3DRect(QPainter& p, int x, int y, int w, int h, QRgb tl, QRgb br, int64_t fill) {
  if (fill >= 0) FillSolidRect(p, x, y, w, h, static_cast<QRgb>(fill) | 0xFF000000u);
  DrawLine(p, x + w - 1, y, x, y, tl);
  DrawLine(p, x, y, x, y + h - 1, tl);
  DrawLine(p, x, y + h - 1, x + w - 1, y + h - 1, br);
  DrawLine(p, x + w - 1, y + h - 1, x + w - 1, y, br);
}

void FillSolidRect(QPainter& p, int x, int y, int w, int h, QRgb color) {
  p.fillRect(x, y, w, h, QColor::fromRgb(color));
}

void DrawTextInRect(QPainter& p, const QString& text, double x, double y, double w, double h,
                    int flags) {
  const int left = static_cast<int>(std::lround(x));
  const int top = static_cast<int>(std::lround(y));
  const QRect rect(left, top, static_cast<int>(std::lround(x + w)) - left,
                   static_cast<int>(std::lround(y + h)) - top);
  p.drawText(rect, flags | Qt::TextSingleLine, text);
}

}  // namespace tolvar
