#pragma once
// Small drawing helpers over QPainter with the exact pixel rules the toolbar relies on.

#include <tolvar/Enums.h>

#include <QPalette>
#include <QRgb>
#include <QString>

class QPainter;

namespace tolvar {

/// RGB of an OLE colour, system colours taken from the palette; -1 when it cannot be translated.
int64_t TranslateColor(OleColor color, const QPalette& palette);

/// As TranslateColor, with black for what cannot be translated.
QRgb ToRgb(OleColor color, const QPalette& palette);

/// A one-pixel line that includes its start point and excludes its end point.
void DrawLine(QPainter& p, int x1, int y1, int x2, int y2, QRgb color);

/// Outlines the pixels x..x+w by y..y+h; top-right and bottom-left corners come out in `br`.
void DrawBox(QPainter& p, int x, int y, int w, int h, QRgb tl, QRgb br);

/// A w by h rectangle edged top/left in `tl`, bottom/right in `br`; filled first unless fill < 0.
void Draw3DRect(QPainter& p, int x, int y, int w, int h, QRgb tl, QRgb br, int64_t fill = -1);

void FillSolidRect(QPainter& p, int x, int y, int w, int h, QRgb color);

/// Draws `text` into the rectangle (x, y) to (x + w, y + h) with Qt alignment flags.
void DrawTextInRect(QPainter& p, const QString& text, double x, double y, double w, double h,
                    int flags);

}  // namespace tolvar
