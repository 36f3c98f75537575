/*
 * Keeps the folder of the last chosen file in the ROMPath/Path setting and starts file dialogs
 * there, and sends status texts and progress to the main window. Each of those calls reaches the
 * window through frmMain::Instance, so with no main window the texts and values are dropped.
 */
#include "shell/SharedHelpers.h"

#include "shell/frmMain.h"
#include "shell/platform/FileDialog.h"
#include "shell/platform/Settings.h"
#include "shell/widgets/ProgressBar.h"
#include "shell/widgets/StatusBar.h"

#include <QApplication>

namespace zelvane {
namespace {

const QString kSection = QStringLiteral("ROMPath");
const QString kKey = QStringLiteral("Path");
constexpr QChar kSeparator = QLatin1Char('/');

// Folder and file name are joined by plain concatenation, so the folder must end in '/'.
QString WithSeparator(QString folder) {
  if (!folder.endsWith(kSeparator)) folder += kSeparator;
  return folder;
}

}  // namespace

QString RememberedFolder() {
  const QString stored = GetSetting(kSection, kKey);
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
  // With path /roms/s1.bin and title s1.bin, the title is cut off, leaving /roms/.
  if (!dialog.FileTitle.isEmpty() && path.endsWith(dialog.FileTitle)) {
    folder = path.left(path.size() - dialog.FileTitle.size());
  } else {
    // A name that does not end in its title: keep the folder part, never the file itself.
    folder = path.left(path.lastIndexOf(kSeparator) + 1);
  }
  // A bare name with no '/' gives an empty folder, which leaves the stored one unchanged.
  if (!folder.isEmpty()) SaveSetting(kSection, kKey, folder);
}

void SetStatusText(const QString& text) {
  if (frmMain* main = frmMain::Instance()) main->sbStatus->SetPanelText(1, text);
  // Events run even without a main window, so a new text gets painted during long work that holds
  // the event loop.
  QCoreApplication::processEvents();
}

void SetProgressRange(double min, double max) {
  if (frmMain* main = frmMain::Instance()) {
    main->pbProgress->SetMin(min);
    main->pbProgress->SetMax(max);
  }
}

void SetProgressValue(double value) {
  if (frmMain* main = frmMain::Instance()) main->pbProgress->SetValue(value);
}

void ReportFailure(const QString& why) {
  SetStatusText(QStringLiteral("Error: ") + why);
  QApplication::beep();
}

}  // namespace zelvane
