/*
 * Reads images with Qt's image reader in two ways. ReadImageAs fixes the format and turns
 * detection off. LoadPictureFile first checks with stat that the path is a regular file, then lets
 * the content decide the format, and wraps the result as an icon for .ico names or a bitmap
 * otherwise.
 */
#include "toolbar/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <sys/stat.h>

namespace tolvar {

QImage ReadImageAs(QIODevice& device, const char* format) {
  QImageReader reader(&device, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QImage ReadImageAs(const QString& path, const char* format) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? ReadImageAs(file, format) : QImage();
}

PicturePtr LoadPictureFile(const QString& path, QString* why) {
  // Only regular files: reading a FIFO would never end.
  struct stat st {};
  // stat follows symlinks, so a link to a regular file is accepted.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
    *why = QStringLiteral("The file cannot be found.");
    return {};
  }
  if (!S_ISREG(st.st_mode)) {
    *why = QStringLiteral("This is not a file.");
    return {};
  }
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull()) {
    *why = reader.errorString();
    return {};
  }
  const bool icon =
      QFileInfo(path).suffix().compare(QStringLiteral("ico"), Qt::CaseInsensitive) == 0;
  return MakePicture(image, icon ? PictureType::Icon : PictureType::Bitmap);
}

}  // namespace tolvar
