#include "ui/AppIcon.h"

#include <QImageReader>
#include <QPixmap>

// A static library's resources must be named once to be linked in.
static void InitAppResources() {
  Q_INIT_RESOURCE(app);
}

namespace zelvane {

QIcon AppIcon() {
  // Decoded once, by the built-in PNG reader alone: a file icon, or a reader left to detect the
  // format, asks every image-format plugin first and so loads them all before the window shows.
  static const QIcon icon = [] {
    InitAppResources();
    QIcon made;
    // Up to 128 pixels: larger pictures come from the installed theme icon the desktop finds by
    // the desktop file's name, and every size here is decoded and sent to the X server at start.
    for (const int size : {16, 24, 32, 48, 64, 128}) {
      QImageReader reader(QStringLiteral(":/app/zelvane-%1.png").arg(size), "png");
      reader.setAutoDetectImageFormat(false);
      made.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return made;
  }();
  return icon;
}

}  // namespace zelvane
