#pragma once
// Small button pictures drawn pixel by pixel on the magenta mask colour.

#include <tolvar/Picture.h>

#include <QString>

namespace gallery {

/// The names of the pictures there are: "rom", "savestate", "grid", "ring", "emerald", "convert",
/// "patch", "help", "exit".
QStringList IconNames();

/// The picture `name` at `size` pixels square (16 or 24 look best), magenta where it is empty.
tolvar::PicturePtr Icon(const QString& name, int size);

/// The same picture a little brighter, for the hovered button.
tolvar::PicturePtr HoverIcon(const QString& name, int size);

}  // namespace gallery
