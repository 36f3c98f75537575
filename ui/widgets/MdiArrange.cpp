/*
 * Places the QMdiArea's sub-windows by hand. ArrangeIcons first packs the minimised ones into rows
 * at the bottom of the viewport and reports their height, and CascadeChildren and TileChildren
 * then arrange the rest in the space above. Children are taken from the activation history, active
 * first, and only visible ones count. TileRects does the pure geometry and needs no area.
 */
#include "ui/widgets/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace zelvane {
namespace {

// Splits `count` windows into `lines` lines; later lines take the remainder.
QList<int> LineSizes(int count, int lines) {
  // Example: 5 windows in 2 lines start as [2, 2], and the one left over goes to the last line,
  // giving [2, 3].
  QList<int> sizes(lines, count / lines);
  for (int i = 0; i < count % lines; ++i) ++sizes[lines - 1 - i];
  return sizes;
}

QList<QMdiSubWindow*> OpenChildren(QMdiArea& area, bool minimised) {
  QList<QMdiSubWindow*> result;
  // The active window comes first, as the user last looked at it.
  const QList<QMdiSubWindow*> recent = area.subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = recent.crbegin(); it != recent.crend(); ++it) {
    if ((*it)->isVisible() && (*it)->isMinimized() == minimised) result << *it;
  }
  return result;
}

}  // namespace

QList<QRect> TileRects(int count, bool horizontal, const QRect& area) {
  QList<QRect> rects;
  if (count <= 0 || area.isEmpty()) return rects;
  // Up to three windows use one line; from four on, the line count is the square root rounded
  // down, so 4 to 8 windows take 2 lines and 9 to 15 take 3.
  const int lines = count <= 3 ? 1 : static_cast<int>(std::sqrt(count));
  const QList<int> sizes = LineSizes(count, lines);
  // Horizontal tiling stacks strips inside columns; vertical puts columns inside rows.
  const int across = horizontal ? area.width() : area.height();
  const int along = horizontal ? area.height() : area.width();
  for (int line = 0; line < lines; ++line) {
    // Edges come from integer division of running indices, so the pieces cover the span exactly:
    // 100 pixels split 3 ways give edges 0, 33, 66, 100 and sizes 33, 33, 34.
    const int lineStart = line * across / lines;
    const int lineEnd = (line + 1) * across / lines;
    for (int i = 0; i < sizes[line]; ++i) {
      const int start = i * along / sizes[line];
      const int end = (i + 1) * along / sizes[line];
      rects << (horizontal ? QRect(area.left() + lineStart, area.top() + start, lineEnd - lineStart,
                                   end - start)
                           : QRect(area.left() + start, area.top() + lineStart, end - start,
                                   lineEnd - lineStart));
    }
  }
  return rects;
}

void CascadeChildren(QMdiArea& area) {
  // Icons are placed first so the cascade stays above the rows they take.
  const int iconHeight = ArrangeIcons(area);
  // Oldest first, so the active window ends up in front.
  QList<QMdiSubWindow*> children = OpenChildren(area, false);
  std::reverse(children.begin(), children.end());
  if (children.isEmpty()) return;
  QRect space = area.viewport()->rect();
  space.setBottom(space.bottom() - iconHeight);
  // Each step is one title bar height, and at least 1 pixel.
  const int step = std::max(1, children.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight,
                                                                      nullptr, children.front()));
  const int steps = static_cast<int>(children.size()) - 1;
  // Windows shrink so the whole stack fits, but never below half the space: 800 by 600 with 5
  // windows and a 24-pixel step gives 704 by 504, with the last corner at 96, 96.
  const QSize size(std::max(space.width() - steps * step, space.width() / 2),
                   std::max(space.height() - steps * step, space.height() / 2));
  QPoint corner = space.topLeft();
  for (QMdiSubWindow* child : children) {
    if (child->isMaximized()) child->showNormal();
    // When a window would run past the right or bottom edge, the cascade restarts from the top
    // left.
    if (corner.x() + size.width() > space.right() + 1 ||
        corner.y() + size.height() > space.bottom() + 1) {
      corner = space.topLeft();
    }
    child->setGeometry(QRect(corner, size));
    // Raising in oldest-first order leaves the active window on top.
    child->raise();
    corner += QPoint(step, step);
  }
}

void TileChildren(QMdiArea& area, bool horizontal) {
  const int iconHeight = ArrangeIcons(area);
  const QList<QMdiSubWindow*> children = OpenChildren(area, false);
  QRect space = area.viewport()->rect();
  space.setBottom(space.bottom() - iconHeight);
  const QList<QRect> rects = TileRects(static_cast<int>(children.size()), horizontal, space);
  // The first rectangle, at the top left, goes to the active window; an empty space gives no
  // rectangles and moves nothing.
  for (qsizetype i = 0; i < rects.size(); ++i) {
    if (children[i]->isMaximized()) children[i]->showNormal();
    children[i]->setGeometry(rects[i]);
  }
}

int ArrangeIcons(QMdiArea& area) {
  const QList<QMdiSubWindow*> icons = OpenChildren(area, true);
  if (icons.isEmpty()) return 0;
  int cellWidth = 1;
  int cellHeight = 1;
  for (const QMdiSubWindow* icon : icons) {
    // Cells take the largest icon's size and are at least 1 pixel, so the division by cellWidth
    // below never divides by zero.
    cellWidth = std::max(cellWidth, icon->width());
    cellHeight = std::max(cellHeight, icon->height());
  }
  const QRect space = area.viewport()->rect();
  const int perRow = std::max(1, space.width() / cellWidth);
  for (qsizetype i = 0; i < icons.size(); ++i) {
    const int row = static_cast<int>(i) / perRow;
    const int column = static_cast<int>(i) % perRow;
    // Row 0 lies along the bottom edge and later rows stack upward. Example: a 500-pixel viewport
    // with 160 by 30 icons fits 3 per row, so 4 icons take 2 rows and 60 is returned.
    icons[i]->move(space.left() + column * cellWidth, space.bottom() + 1 - (row + 1) * cellHeight);
  }
  const int rows = (static_cast<int>(icons.size()) + perRow - 1) / perRow;
  return rows * cellHeight;
}

}  // namespace zelvane
