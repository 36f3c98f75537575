#pragma once
// Loading a picture file that the user picked.

#include <tolvar/Picture.h>

#include <QString>

namespace tolvar {

/// The picture in the file (an icon for .ico, a bitmap otherwise), or null with `why` set when
/// the file is not a regular file or not an image Qt can read.
PicturePtr LoadPictureFile(const QString& path, QString* why);

}  // namespace tolvar
