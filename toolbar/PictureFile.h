#pragma once
// Loading a picture file that the user picked, and the component's own pictures.

#include <tolvar/Picture.h>

#include <QImage>
#include <QString>

class QIODevice;

namespace tolvar {

/// The picture in the file (an icon for .ico, a bitmap otherwise), or null with `why` set when
/// the file is not a regular file or not an image Qt can read.
PicturePtr LoadPictureFile(const QString& path, QString* why);

/// The image `device` holds in `format`, read by Qt's built-in reader of that format alone; null
/// when it is not one. A reader left to detect the format first asks every image-format plugin,
/// loading them all, which costs a program's start more than its own pictures do.
QImage ReadImageAs(QIODevice& device, const char* format);
/// ReadImageAs on the file or resource at `path`.
QImage ReadImageAs(const QString& path, const char* format);

}  // namespace tolvar
