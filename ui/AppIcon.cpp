#include "ui/AppIcon.h"

#include <QImageReader>
#include <QPixmap>

// A static library's resources must be named once to be linked in.
static void InitAppResources() {
  Q_INIT_RESOURCE(app);
}

namespace zelvane {

namespace {

void AddSizes(QIcon& icon, std::initializer_list<int> sizes) {
  // Decoded by the built-in PNG reader alone: a file icon, or a reader left to detect the
  // format, asks every image-format plugin first and so loads them all before the window shows.
  InitAppResources();
  for (const int size : sizes) {
    QImageReader reader(QStringLiteral(":/app/zelvane-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
}

}  // namespace

QIcon StartingAppIcon() {
  static const QIcon icon = [] {
    QIcon made;
    AddSizes(made, {16, 24, 32, 48});
    return made;
  }();
  return icon;
}

QIcon AppIcon() {
  // Up to 128 pixels: larger pictures come from the installed theme icon the desktop finds by
  // the desktop file's name.
  static const QIcon icon = [] {
    QIcon made = StartingAppIcon();
    AddSizes(made, {64, 128});
    return made;
  }();
  return icon;
}

}  // namespace zelvane
