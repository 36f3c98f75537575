// Zelvane: the desktop program.
#include "shell/frmMain.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelvane"));
  // The command line is one file name, spaces and all; it is not split into arguments.
  const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
  zelvane::frmMain main;
  QObject::connect(&main, &zelvane::frmMain::Closed, &app, &QApplication::quit);
  main.Start(commandLine);
  return QApplication::exec();
}
