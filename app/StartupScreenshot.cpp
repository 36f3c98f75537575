#include "app/StartupScreenshot.h"

#include "app/frmMain.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace zelvane {

void ScheduleScreenshot(frmMain& main, const QString& path) {
  // Late enough for the child windows to have laid themselves out; a message box open then (a
  // missing toolbar) does not stop the picture, and quitting ends its loop too.
  QTimer::singleShot(500, &main, [&main, path] {
    const bool saved = main.grab().save(path, "PNG");
    if (!saved) std::fprintf(stderr, "zelvane: cannot write %s\n", qPrintable(path));
    if (main.tlbToolbar == nullptr) std::fprintf(stderr, "zelvane: the main toolbar is missing\n");
    QApplication::exit(saved && main.tlbToolbar != nullptr ? 0 : 1);
  });
}

}  // namespace zelvane
