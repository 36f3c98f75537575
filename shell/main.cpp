// Zelvane: the desktop program.
#include "editors/EditorWindows.h"
#include "shell/frmMain.h"
#include "utilities/UtilityWindows.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelvane"));
  // Both registrations come before the main window is built.
  zelvane::RegisterEditorWindows();
  zelvane::RegisterUtilityWindows();
  zelvane::frmMain main;
  // The program ends on the main window's Closed signal.
  QObject::connect(&main, &zelvane::frmMain::Closed, &app, &QApplication::quit);
  // The program name is dropped; only the arguments after it are passed on.
  main.Start(QApplication::arguments().mid(1));
  return QApplication::exec();
}
