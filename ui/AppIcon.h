#pragma once
// Zelvane's application icon, the window icon of every top-level window.

#include <QIcon>

namespace zelvane {

/// The icon in every size it is drawn in.
QIcon AppIcon();

}  // namespace zelvane
