#pragma once
// Zelvane's application icon, the window icon of every top-level window.

#include <QIcon>

namespace zelvane {

/// The icon in every size it is drawn in, 16 to 128 pixels.
QIcon AppIcon();

/// The sizes up to 48 pixels: what title bars and task bars show. A window starts with these,
/// and takes AppIcon() after its first frame; the larger ones, which only task switchers show,
/// cost that frame most of the icon's decoding and sending to the X server.
QIcon StartingAppIcon();

}  // namespace zelvane
