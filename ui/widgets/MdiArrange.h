#pragma once
// Arranging the child windows of a multiple-document frame: tiling in strips and lining up the
// minimised children along the bottom.

#include <QList>
#include <QRect>

class QMdiArea;

namespace zelvane {

/// Rectangles for `count` windows filling `area`. Tiled horizontally, windows are full-width
/// strips one above the other; vertically, full-height columns side by side. From four windows
/// on the strips are split into a grid of roughly square shape.
QList<QRect> TileRects(int count, bool horizontal, const QRect& area);

/// Cascades the open children that are not minimised: equal sizes, each one a title bar down
/// and right from the one behind it, the active one in front; starts over at the top left when
/// the next step would leave the area.
void CascadeChildren(QMdiArea& area);

/// Tiles the open children that are not minimised, above the row of minimised ones.
void TileChildren(QMdiArea& area, bool horizontal);

/// Lines the minimised children up along the bottom, left to right, wrapping upwards.
/// Returns the height their rows take.
int ArrangeIcons(QMdiArea& area);

}  // namespace zelvane
