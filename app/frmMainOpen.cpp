// frmMain: opening ROMs and savestates into their editors, and files named on the command line
// or dropped on the window.
#include "app/frmMain.h"

#include "catalog/EditorKinds.h"
#include "catalog/OpeningTexts.h"
#include "catalog/RomCatalog.h"
#include "common/FieldFile.h"
#include "common/TextHelpers.h"
#include "savestates/core/EmulatorStateStore.h"
#include "savestates/core/SavestateDetection.h"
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
  // An empty message means the name is usable; otherwise the failure is both reported and shown,
  // and true tells the caller to stop.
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
  // The status carries native error text, which is converted once and then both reported and
  // shown.
  const QString why = FromNative(read.error());
  ReportFailure(why);
  ShowMessageBox(QStringLiteral("Zelvane"), QStringLiteral("Error: ") + why, MessageIcon::Critical);
  return true;
}

// Opens the file read-only only to learn whether it can be read; an invalid name is refused before
// any open is tried.
bool CheckReadable(const QString& path) {
  if (RefuseInvalidName(path)) return false;
  FieldFile file;
  return !ReportReadError(file.Open(NativePath(path), FieldFile::Access::ReadOnly));
}

// The four marker bytes, or nothing for a file too short; a state of another emulator that cannot
// be read says why in `why`.
QByteArray ReadMarker(const QString& path, SavestateLayout layout, QString& why) {
  Bytes marker;
  const Status read = ReadGameMarker(NativePath(path), layout, marker);
  // Only a failure on another emulator's state gives a reason; for Genecyst and KGen, the empty
  // marker alone leads to the unrecognised-savestate message.
  if (!read.ok()) {
    if (layout == SavestateLayout::OtherEmulator) why = FromNative(read.error());
    return {};
  }
  return QByteArray(reinterpret_cast<const char*>(marker.data()), 4);
}

}  // namespace

// With commandLine true no dialog is shown, so CD.FileName must already hold the path, as
// RunCommandLine sets it.
void frmMain::LoadROM(bool commandLine, const QString& title) {
  if (!commandLine) {
    PrepareFileDialog(CD);
    CD.DialogTitle = QStringLiteral("Select ROM File");
    CD.Filter = QStringLiteral("Binary ROM Files (*.BIN)|*.BIN");
    CD.FileMustExist = true;
    CD.PathMustExist = true;
    if (!CD.ShowOpen()) return;
    RememberFileFolder(CD);
  }
  const QString path = CD.FileName;
  if (!CheckReadable(path)) return;
  std::string code;
  std::string serial;
  if (ReportReadError(IdentifyRomFile(NativePath(path), code, serial))) return;
  const QString romCode = QString::fromLatin1(code);
  const EditorEntry* entry = RomEditorFor(romCode);
  if (entry == nullptr) {
    // No entry was found but the code has a ROM editor kind: the game is known but its editor is
    // not ready, so only the status text says so, with no message box.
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
  CD.Filter = QStringLiteral(
      "Genecyst Savestate Files (*.GS?)|*.GS?|KGen Savestate Files (*.KS?)|*.KS?|"
      "BlastEm and Genesis Plus GX Savestate Files|*.state *.state[0-9] *.gst");
  CD.FileMustExist = true;
  CD.PathMustExist = true;
  if (!CD.ShowOpen()) return;
  // Filter entries are numbered from 1: the first two fix the layout, and the third leaves it
  // empty so that OpenSaveState detects it from the file's first bytes.
  std::optional<SavestateLayout> layout;
  if (CD.FilterIndex == 1) layout = SavestateLayout::Genecyst;
  if (CD.FilterIndex == 2) layout = SavestateLayout::KGen;
  OpenSaveState(CD.FileName, layout, CD.FileTitle);
}

void frmMain::OpenSaveState(const QString& path, std::optional<SavestateLayout> layout,
                            const QString& title) {
  if (!CheckReadable(path)) return;
  // Detection may also find nothing; the marker then stays empty and the lookup below fails with
  // the unrecognised message.
  if (!layout) layout = LayoutFromSignature(NativePath(path));
  QString why;
  const QByteArray marker = layout ? ReadMarker(path, *layout, why) : QByteArray();
  const EditorEntry* entry = SavestateEditorFor(marker);
  if (entry == nullptr) {
    if (SavestateEditorKindFor(marker.toStdString()) != nullptr) {
      SetStatusText(QLatin1String(kSavestateEditorNotYetText));
      return;
    }
    QString text = QLatin1String(kUnrecognizedSavestateText);
    if (!why.isEmpty()) text += QLatin1Char('\n') + why;
    ShowMessageBox(QLatin1String(kUnrecognizedSavestateTitle), text, MessageIcon::Critical);
    return;
  }
  OpenEditorIn(*entry, path, title, *layout);
}

IEditorWindow* frmMain::OpenEditor(const EditorEntry& entry, const QString& path,
                                   const QString& title, bool kgen) {
  // This route can only ask for KGen or Genecyst; other emulators' states come through
  // OpenSaveState.
  return OpenEditorIn(entry, path, title, kgen ? SavestateLayout::KGen : SavestateLayout::Genecyst);
}

IEditorWindow* frmMain::OpenEditorIn(const EditorEntry& entry, const QString& path,
                                     const QString& title, SavestateLayout layout) {
  IEditorWindow* editor = entry.create(*this);
  // A null editor from the factory opens nothing, and null is returned.
  if (editor == nullptr) return nullptr;
  QWidget* widget = editor->Widget();
  // Closing the child window deletes the editor's widget.
  widget->setAttribute(Qt::WA_DeleteOnClose);
  AddChildWindow(widget);
  // A newline in a name would break the caption in two; control characters show escaped.
  widget->setWindowTitle(entry.captionPrefix +
                         QString::fromStdString(EscapeForDisplay(title.toStdString())));
  if (entry.prepare) entry.prepare(*editor);
  editor->SetFilePath(path);
  switch (layout) {
    case SavestateLayout::KGen:
      editor->KGenOn();
      break;
    case SavestateLayout::Genecyst:
      editor->KGenOff();
      break;
    case SavestateLayout::OtherEmulator:
      editor->OtherEmulatorOn();
      break;
  }
  // Called last, so that processing sees the caption, the file path and the layout set above.
  editor->ProcessRom();
  return editor;
}

void frmMain::RunCommandLine(const CommandLineAction& action) {
  // Nothing needs no name check; every other kind is refused before any file is touched when its
  // name cannot be used.
  if (action.kind != CommandLineKind::Nothing && RefuseInvalidName(action.path)) return;
  switch (action.kind) {
    case CommandLineKind::Rom:
      // LoadROM with commandLine true reads the path and the caption from CD, so both are set
      // first.
      CD.FileName = action.path;
      CD.FileTitle = QString::fromStdString(FileTitleOf(action.path.toStdString()));
      LoadROM(true, CD.FileTitle);
      break;
    case CommandLineKind::GenecystState:
      OpenSaveState(action.path, SavestateLayout::Genecyst, QFileInfo(action.path).fileName());
      break;
    case CommandLineKind::KGenState:
      OpenSaveState(action.path, SavestateLayout::KGen, QFileInfo(action.path).fileName());
      break;
    case CommandLineKind::OtherEmulatorState:
      OpenSaveState(action.path, std::nullopt, QFileInfo(action.path).fileName());
      break;
    case CommandLineKind::Smd:
    case CommandLineKind::Ips:
    case CommandLineKind::Bps: {
      // These kinds are handed, by key, to a registered file command; with no command registered
      // for the key, nothing happens.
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
  // Actions run through RunCommandLine one after another, in the order PlanCommandLine lists them.
  for (const CommandLineAction& action : PlanCommandLine(arguments, exists)) {
    RunCommandLine(action);
  }
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted here; non-local ones are skipped without a word in
  // dropEvent.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  for (const QUrl& url : urls) {
    // Each local file is parsed on its own, never joined with the others; a name whose ending
    // matches no kind yields Nothing and is ignored.
    if (url.isLocalFile()) RunCommandLine(ParseCommandLine(url.toLocalFile()));
  }
}

}  // namespace zelvane
