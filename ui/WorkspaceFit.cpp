/*
 * Sizes a child window to its content's hint, grown to the content's minimum and by the frame's
 * edges, then shrinks it to the workspace viewport and moves it inside.
 */
#include "ui/WorkspaceFit.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace zelvane {

void FitToWorkspace(QMdiSubWindow& frame) {
  const QWidget* content = frame.widget();
  if (content == nullptr) return;
  const QMargins edges = frame.contentsMargins();
  QSize size = content->sizeHint().expandedTo(content->minimumSize()).grownBy(edges);
  const QMdiArea* workspace = frame.mdiArea();
  if (workspace == nullptr || !workspace->isVisible()) {
    frame.resize(size);
    return;
  }
  const QSize room = workspace->viewport()->size();
  // The frame's own minimum still wins over the room.
  size = size.boundedTo(room).expandedTo(frame.minimumSizeHint());
  frame.resize(size);
  // The max with 0 keeps each clamp's upper bound from going negative when the frame is larger
  // than the room.
  const QPoint at(std::clamp(frame.x(), 0, std::max(0, room.width() - size.width())),
                  std::clamp(frame.y(), 0, std::max(0, room.height() - size.height())));
  frame.move(at);
}

}  // namespace zelvane
