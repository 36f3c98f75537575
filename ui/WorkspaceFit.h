#pragma once
// How big a new child window opens: at its content's size hint (which holds its design size) when
// the workspace has room, else as big as the workspace shows, its content scrolling inside.

class QMdiSubWindow;

namespace zelvane {

/// Sizes `frame` to its widget's size hint and frame edges, bounded by the visible workspace, and
/// moves it up and left as far as it needs to lie wholly inside. A hidden workspace has no bound.
void FitToWorkspace(QMdiSubWindow& frame);

}  // namespace zelvane
