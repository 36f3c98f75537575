// frmMain: opening ROMs and savestates into their editors, and files named on the command line
// or dropped on the window.
#include "app/frmMain.h"

#include "catalog/EditorKinds.h"
#include "catalog/OpeningTexts.h"
#include "catalog/RomCatalog.h"
#include "common/FieldFile.h"
#include "common/RomImageFile.h"
#include "common/TextHelpers.h"
#include "ui/IEditorWindow.h"
#include "ui/SharedHelpers.h"
#include "ui/WindowRegistry.h"
#include "ui/platform/DialogHost.h"
#include "ui/platform/NativeNames.h"
#include "ui/platform/QtText.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace zelvane {
namespace {

// A name a QString could not hold cannot be opened through one: the user learns which it was.
bool RefuseInvalidName(const QString& path) {
  const QString refusal = InvalidNameMessage(path);
  if (refusal.isEmpty()) return false;
  ReportFailure(refusal);
  ShowMessageBox(QStringLiteral("Zelvane"), QStringLiteral("Error: ") + refusal,
                 MessageIcon::Critical);
  return true;
}

// A file that cannot be read is the user's file trouble, not an unsupported game.
bool ReportReadError(const Status& read) {
  if (read.ok()) return false;
  const QString why = FromNative(read.error());
  ReportFailure(why);
  ShowMessageBox(QStringLiteral("Zelvane"), QStringLiteral("Error: ") + why, MessageIcon::Critical);
  return true;
}

bool CheckReadable(const QString& path) {
  if (RefuseInvalidName(path)) return false;
  FieldFile file;
  return !ReportReadError(file.Open(NativePath(path), FieldFile::Access::ReadOnly));
}

// An SMD image whose length or header does not fit is named as such, not as an unknown ROM.
bool CheckRomForm(const QString& path) {
  RomForm form = RomForm::Bin;
  return !ReportReadError(JudgeRomFile(NativePath(path), form));
}

QByteArray ReadMarker(const QString& path, bool kgen) {
  FieldFile file;
  Bytes marker;
  if (!file.Open(NativePath(path), FieldFile::Access::ReadOnly).ok() ||
      !file.Read(kgen ? kKGenMarkerOffset : kGenecystMarkerOffset, 4, marker).ok()) {
    return {};
  }
  return QByteArray(reinterpret_cast<const char*>(marker.data()), 4);
}

}  // namespace

void frmMain::LoadROM(bool commandLine, const QString& title) {
  if (!commandLine) {
    PrepareFileDialog(CD);
    CD.DialogTitle = QStringLiteral("Select ROM File");
    CD.Filter = QStringLiteral("Binary ROM Files (*.BIN)|*.BIN|SMD ROM Files (*.SMD)|*.SMD");
    CD.FileMustExist = true;
    CD.PathMustExist = true;
    if (!CD.ShowOpen()) return;
    RememberFileFolder(CD);
  }
  const QString path = CD.FileName;
  if (!CheckReadable(path) || !CheckRomForm(path)) return;
  std::string code;
  std::string serial;
  if (ReportReadError(IdentifyRomFile(NativePath(path), code, serial))) return;
  const QString romCode = QString::fromLatin1(code);
  const EditorEntry* entry = RomEditorFor(romCode);
  if (entry == nullptr) {
    if (HasRomEditor(code)) {
      SetStatusText(QString::fromLatin1(EditorNotYetText(code)));
      return;
    }
    ShowMessageBox(QLatin1String(kUnsupportedRomTitle),
                   QString::fromLatin1(UnsupportedRomText(code)), MessageIcon::Critical);
    return;
  }
  OpenEditor(*entry, path, title.isEmpty() ? CD.FileTitle : title, false);
}

void frmMain::LoadSaveState() {
  CD.DialogTitle = QStringLiteral("Select Savestate File");
  CD.Filter =
      QStringLiteral("Genecyst Savestate Files (*.GS?)|*.GS?|KGen Savestate Files (*.KS?)|*.KS?");
  CD.FileMustExist = true;
  CD.PathMustExist = true;
  if (!CD.ShowOpen()) return;
  OpenSaveState(CD.FileName, CD.FilterIndex == 2, CD.FileTitle);
}

void frmMain::OpenSaveState(const QString& path, bool kgen, const QString& title) {
  if (!CheckReadable(path)) return;
  const QByteArray marker = ReadMarker(path, kgen);
  const EditorEntry* entry = SavestateEditorFor(marker);
  if (entry == nullptr) {
    if (SavestateEditorKindFor(marker.toStdString()) != nullptr) {
      SetStatusText(QLatin1String(kSavestateEditorNotYetText));
      return;
    }
    ShowMessageBox(QLatin1String(kUnrecognizedSavestateTitle),
                   QLatin1String(kUnrecognizedSavestateText), MessageIcon::Critical);
    return;
  }
  OpenEditor(*entry, path, title, kgen);
}

IEditorWindow* frmMain::OpenEditor(const EditorEntry& entry, const QString& path,
                                   const QString& title, bool kgen) {
  IEditorWindow* editor = entry.create(*this);
  if (editor == nullptr) return nullptr;
  QWidget* widget = editor->Widget();
  widget->setAttribute(Qt::WA_DeleteOnClose);
  AddChildWindow(widget);
  // A newline in a name would break the caption in two; control characters show escaped.
  widget->setWindowTitle(entry.captionPrefix +
                         QString::fromStdString(EscapeForDisplay(title.toStdString())));
  if (entry.prepare) entry.prepare(*editor);
  editor->SetFilePath(path);
  if (kgen) {
    editor->KGenOn();
  } else {
    editor->KGenOff();
  }
  editor->ProcessRom();
  return editor;
}

void frmMain::RunCommandLine(const CommandLineAction& action) {
  if (action.kind != CommandLineKind::Nothing && RefuseInvalidName(action.path)) return;
  switch (action.kind) {
    case CommandLineKind::Rom:
      CD.FileName = action.path;
      CD.FileTitle = QString::fromStdString(FileTitleOf(action.path.toStdString()));
      LoadROM(true, CD.FileTitle);
      break;
    case CommandLineKind::GenecystState:
    case CommandLineKind::KGenState:
      OpenSaveState(action.path, action.kind == CommandLineKind::KGenState,
                    QFileInfo(action.path).fileName());
      break;
    case CommandLineKind::Smd:
    case CommandLineKind::Ips:
    case CommandLineKind::Bps: {
      const QString kind = action.kind == CommandLineKind::Smd   ? QStringLiteral("SMD")
                           : action.kind == CommandLineKind::Ips ? QStringLiteral("IPS")
                                                                 : QStringLiteral("BPS");
      if (const FileCommand* command = FileCommandFor(kind)) (*command)(*this, action.path);
      break;
    }
    case CommandLineKind::Nothing:
      break;
  }
}

void frmMain::RunCommandLine(const QStringList& arguments) {
  const auto exists = [](const QString& path) { return QFileInfo::exists(path); };
  for (const CommandLineAction& action : PlanCommandLine(arguments, exists)) {
    RunCommandLine(action);
  }
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) RunCommandLine(ParseCommandLine(url.toLocalFile()));
  }
}

}  // namespace zelvane
