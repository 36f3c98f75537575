/*
 * Routes clicks on the main toolbar by button key: the key "Window" pops up the main window's
 * window menu, and any other key does nothing.
 */
#include "shell/MainToolbarEvents.h"

#include "shell/frmMain.h"

namespace zelvane {

void MainToolbarEvents::ButtonClick(int16_t /*ButtonIndex*/, const QString& ButtonKey) {
  if (ButtonKey == QStringLiteral("Window")) main_.PopupWindowMenu();
}

}  // namespace zelvane
