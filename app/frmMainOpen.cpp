// frmMain: opening ROMs and savestates into their editors, and files named on the command line
// or dropped on the window.
#include "app/frmMain.h"

#include "catalog/OpeningTexts.h"
#include "catalog/RomCatalog.h"
#include "common/FieldFile.h"
#include "common/RomImageFile.h"
#include "common/TextHelpers.h"
#include "ui/IEditorWindow.h"
#include "ui/SharedHelpers.h"
#include "ui/WindowRegistry.h"
#include "ui/platform/DialogHost.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace zelvane {
namespace {

const QByteArray kClassicMarker = QByteArray::fromStdString(std::string(kClassicSavestateMarker));
const QByteArray kKnucklesMarker = QByteArray::fromStdString(std::string(kKnucklesSavestateMarker));

std::string NativePath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString FromNative(const std::string& text) {
  return QFile::decodeName(QByteArray::fromStdString(text));
}

bool ReportFileTrouble(const Status& opened) {
  if (opened.ok()) return true;
  const QString why = FromNative(opened.error());
  ReportFailure(why);
  ShowMessageBox(QStringLiteral("Zelvane"), QStringLiteral("Error: ") + why, MessageIcon::Critical);
  return false;
}

// A file that cannot be read at all is the user's file trouble, not an unsupported game.
bool CheckReadable(const QString& path) {
  FieldFile file;
  return ReportFileTrouble(file.Open(NativePath(path), FieldFile::Access::ReadOnly));
}

// An SMD image whose length or header does not fit is named as such, not as an unknown ROM.
bool CheckRomForm(const QString& path) {
  RomForm form = RomForm::Bin;
  return ReportFileTrouble(JudgeRomFile(NativePath(path), form));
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
  (void)IdentifyRomFile(NativePath(path), code, serial);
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
    if (marker == kClassicMarker || marker == kKnucklesMarker) {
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
  widget->setWindowTitle(entry.captionPrefix + title);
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
