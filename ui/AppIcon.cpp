#include "ui/AppIcon.h"

// A static library's resources must be named once to be linked in.
static void InitAppResources() {
  Q_INIT_RESOURCE(app);
}

namespace zelvane {

QIcon AppIcon() {
  InitAppResources();
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/app/zelvane-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace zelvane
