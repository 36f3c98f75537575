/*
 * Holds the pointer to the current main window and the remembered file-dialog folder, which is
 * kept in the settings under one section and key. PrepareFileDialog builds a dialog's starting
 * name from RememberedFolder, and RememberFileFolder stores the folder of the confirmed pick. The
 * status and progress helpers forward to the current main window and do nothing while none is set.
 */
#include "ui/SharedHelpers.h"

#include "ui/IMainWindow.h"
#include "ui/platform/DialogHost.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/NativeNames.h"
#include "ui/platform/Settings.h"

#include <QApplication>

namespace zelvane {
namespace {

// Every status and progress report goes through this pointer; null makes those reports silent.
IMainWindow* gCurrent = nullptr;

const QString kSection = QStringLiteral("ROMPath");
const QString kKey = QStringLiteral("Path");
constexpr QChar kSeparator = QLatin1Char('/');

QString WithSeparator(QString folder) {
  // Appending only when the separator is missing keeps a stored folder from ending in two
  // separators.
  if (!folder.endsWith(kSeparator)) folder += kSeparator;
  return folder;
}

}  // namespace

IMainWindow* CurrentMainWindow() {
  return gCurrent;
}

void SetCurrentMainWindow(IMainWindow* window) {
  gCurrent = window;
}

QString RememberedFolder() {
  const QString stored = GetSetting(kSection, kKey);
  // Before the first pick nothing is stored, so the program's own folder is used.
  return WithSeparator(stored.isEmpty() ? QCoreApplication::applicationDirPath() : stored);
}

void PrepareFileDialog(FileDialog& dialog) {
  const QString name =
      dialog.FileTitle.isEmpty() ? QStringLiteral("Select File") : dialog.FileTitle;
  dialog.FileName = RememberedFolder() + name;
}

void RememberFileFolder(const FileDialog& dialog) {
  const QString& path = dialog.FileName;
  QString folder;
  if (!dialog.FileTitle.isEmpty() && path.endsWith(dialog.FileTitle)) {
    // Example: the name "/roms/game.bin" with the title "game.bin" keeps "/roms/".
    folder = path.left(path.size() - dialog.FileTitle.size());
  } else {
    // A name that does not end in its title: keep the folder part, never the file itself.
    folder = path.left(path.lastIndexOf(kSeparator) + 1);
  }
  // A name with no separator gives an empty folder, and the folder stored earlier is kept.
  if (!folder.isEmpty()) SaveSetting(kSection, kKey, folder);
}

void SetStatusText(const QString& text) {
  if (IMainWindow* main = CurrentMainWindow()) main->ShowStatusText(text);
  // Pending events run so the new text paints even while a long operation keeps the event loop
  // busy.
  QCoreApplication::processEvents();
}

void SetProgressRange(double min, double max) {
  if (IMainWindow* main = CurrentMainWindow()) main->ShowProgressRange(min, max);
}

void SetProgressValue(double value) {
  if (IMainWindow* main = CurrentMainWindow()) main->ShowProgressValue(value);
}

void ReportFailure(const QString& why) {
  SetStatusText(QStringLiteral("Error: ") + why);
  QApplication::beep();
}

bool RefuseInvalidName(const QString& path) {
  const QString refusal = InvalidNameMessage(path);
  if (refusal.isEmpty()) return false;
  ReportFailure(refusal);
  // The refusal goes both to the status bar, through ReportFailure, and to a modal box.
  ShowMessageBox(QStringLiteral("Zelvane"), QStringLiteral("Error: ") + refusal,
                 MessageIcon::Critical);
  return true;
}

}  // namespace zelvane
