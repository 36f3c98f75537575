/*
 * Routes main toolbar clicks by key to the main window: the three fixed keys are checked first,
 * then any registered tool command, which is given the main window.
 */
#include "app/MainToolbarEvents.h"

#include "app/frmMain.h"
#include "ui/WindowRegistry.h"

namespace zelvane {

void MainToolbarEvents::ButtonClick(int16_t /*ButtonIndex*/, const QString& ButtonKey) {
  if (ButtonKey == QStringLiteral("Rom")) {
    main_.LoadROM(false, QString());
  } else if (ButtonKey == QStringLiteral("Savestate")) {
    main_.LoadSaveState();
  } else if (ButtonKey == QStringLiteral("Window")) {
    main_.PopupWindowMenu();
  } else if (const ToolCommand* command = ToolCommandFor(ButtonKey)) {
    (*command)(main_);
  }
}

}  // namespace zelvane
