// Zelvane: the desktop program.
#include "app/Shutdown.h"
#include "app/StartupScreenshot.h"
#include "app/frmMain.h"
#include "editors/EditorWindows.h"
#include "savestates/SavestateWindows.h"
#include "ui/AppIcon.h"
#include "ui/platform/AccessibilityRegistry.h"
#include "ui/widgets/AppStyle.h"
#include "utilities/UtilityWindows.h"

#include <QApplication>
#include <QSessionManager>
#include <QStringList>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The starter lives until main returns.
  const zelvane::AccessibilityRegistryStarter registry;
  QApplication::setApplicationName(QStringLiteral("Zelvane"));
  QApplication::setDesktopFileName(QStringLiteral("zelvane"));
  QApplication::setWindowIcon(zelvane::StartingAppIcon());
  zelvane::UseAppStyle();
  // Window kinds are registered before the main window is made.
  zelvane::RegisterEditorWindows();
  zelvane::RegisterSavestateWindows();
  zelvane::RegisterUtilityWindows();
  zelvane::frmMain main;
  // Closed is emitted from closeEvent only when every child window agreed, so the program quits
  // only then.
  QObject::connect(&main, &zelvane::frmMain::Closed, &app, &QApplication::quit);
  zelvane::CloseOnEndingSignals(main);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &main,
                   [&main](QSessionManager& manager) { zelvane::AnswerSessionEnd(main, manager); });
  // A screenshot is scheduled only when the variable is set and not empty.
  const QString screenshot = qEnvironmentVariable("ZELVANE_SCREENSHOT");
  if (!screenshot.isEmpty()) zelvane::ScheduleScreenshot(main, screenshot);
  // The program's own name is dropped from the arguments.
  main.Start(QApplication::arguments().mid(1));
  return QApplication::exec();
}
