/*
 * Maps the program's dialog requests onto Qt's file dialog and message box, and chooses which host
 * serves them. ShowMessageBox and FileDialog's show calls go through CurrentDialogHost, which
 * returns the host given to SetDialogHost or else one lasting QtDialogHost. QtDialogHost builds
 * each dialog with the Configure functions, runs it modally over the active window, and translates
 * the result back. The chosen file and its 1-based filter entry go into FileDialog::Accept, and
 * the clicked button becomes a MessageAnswer.
 */
#include "ui/platform/DialogHost.h"

#include "ui/platform/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace zelvane {
namespace {

// A function-local static is nullptr before any caller reaches it, whatever order statics start
// in; the host it points to is not owned.
IDialogHost*& InstalledHost() {
  static IDialogHost* host = nullptr;
  return host;
}

// MessageIcon::None, and any value not listed, gives NoIcon.
QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Every list starts with the button that becomes the default, and ConfigureQtMessageBox takes
// first() of it, so no list may be empty; a value not listed falls back to Ok alone.
QList<QMessageBox::StandardButton> QtButtons(MessageButtons buttons) {
  using B = QMessageBox;
  switch (buttons) {
    case MessageButtons::OK:
      return {B::Ok};
    case MessageButtons::OKCancel:
      return {B::Ok, B::Cancel};
    case MessageButtons::AbortRetryIgnore:
      return {B::Abort, B::Retry, B::Ignore};
    case MessageButtons::YesNoCancel:
      return {B::Yes, B::No, B::Cancel};
    case MessageButtons::YesNo:
      return {B::Yes, B::No};
    case MessageButtons::RetryCancel:
      return {B::Retry, B::Cancel};
  }
  return {B::Ok};
}

}  // namespace

void ConfigureQtFileDialog(QFileDialog& qt, const FileDialog& dialog, FileDialogMode mode) {
  // Qt's own dialog matches "*.BIN" without regard to case, as the ROM files' owners expect.
  qt.setOption(QFileDialog::DontUseNativeDialog);
  if (!dialog.DialogTitle.isEmpty()) qt.setWindowTitle(dialog.DialogTitle);
  const QStringList filters = QtNameFilters(dialog.Filter);
  if (!filters.isEmpty()) {
    qt.setNameFilters(filters);
    // FilterIndex counts from 1, and out-of-range values pick the first entry: FilterIndex 3 with
    // two filters selects filters[0], and FilterIndex 2 selects filters[1].
    const int index = dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size()
                          ? dialog.FilterIndex - 1
                          : 0;
    qt.selectNameFilter(filters[index]);
  }
  if (!dialog.FileName.isEmpty()) {
    const QFileInfo preset(dialog.FileName);
    // A bare name keeps the dialog's folder; only a preset with a slash moves it. For "roms/a.bin"
    // the dialog opens in roms' absolute folder with "a.bin" selected.
    if (dialog.FileName.contains(QLatin1Char('/'))) qt.setDirectory(preset.absolutePath());
    qt.selectFile(preset.fileName());
  }
  if (mode == FileDialogMode::Open) {
    qt.setAcceptMode(QFileDialog::AcceptOpen);
    qt.setFileMode(dialog.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  } else {
    qt.setAcceptMode(QFileDialog::AcceptSave);
    qt.setFileMode(QFileDialog::AnyFile);
    // The option is the inverse of ConfirmReplace, so Qt asks before replacing a file only when
    // ConfirmReplace is set.
    qt.setOption(QFileDialog::DontConfirmOverwrite, !dialog.ConfirmReplace);
  }
}

void ConfigureQtMessageBox(QMessageBox& box, const MessageRequest& request) {
  box.setWindowTitle(request.title);
  // Plain text shows the message exactly as written, so text that looks like markup is not read as
  // rich text.
  box.setTextFormat(Qt::PlainText);
  box.setText(request.text);
  box.setIcon(QtIcon(request.icon));
  const QList<QMessageBox::StandardButton> buttons = QtButtons(request.buttons);
  for (QMessageBox::StandardButton button : buttons) box.addButton(button);
  box.setDefaultButton(buttons.first());
  // Escape maps to Cancel only in lists that hold Cancel.
  if (buttons.contains(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
}

// Any value not listed, Cancel included, reads as Cancel.
MessageAnswer AnswerOfQtButton(int standardButton) {
  switch (standardButton) {
    case QMessageBox::Ok:
      return MessageAnswer::OK;
    case QMessageBox::Abort:
      return MessageAnswer::Abort;
    case QMessageBox::Retry:
      return MessageAnswer::Retry;
    case QMessageBox::Ignore:
      return MessageAnswer::Ignore;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      break;
  }
  return MessageAnswer::Cancel;
}

bool QtDialogHost::RunFileDialog(FileDialog& dialog, FileDialogMode mode) {
  QFileDialog qt(QApplication::activeWindow());
  ConfigureQtFileDialog(qt, dialog, mode);
  if (qt.exec() != QDialog::Accepted || qt.selectedFiles().isEmpty()) return false;
  // indexOf gives -1 when the selected filter is not in the list; the +1 makes that 0, which is
  // then replaced by entry 1.
  const int index = static_cast<int>(qt.nameFilters().indexOf(qt.selectedNameFilter())) + 1;
  dialog.Accept(qt.selectedFiles().constFirst(), index > 0 ? index : 1);
  return true;
}

MessageAnswer QtDialogHost::RunMessageBox(const MessageRequest& request) {
  QMessageBox box(QApplication::activeWindow());
  ConfigureQtMessageBox(box, request);
  box.exec();
  return AnswerOfQtButton(box.standardButton(box.clickedButton()));
}

IDialogHost& CurrentDialogHost() {
  static QtDialogHost qtHost;
  // The Qt host is built on the first call and is used whenever no host is installed.
  return InstalledHost() != nullptr ? *InstalledHost() : qtHost;
}

void SetDialogHost(IDialogHost* host) {
  InstalledHost() = host;
}

MessageAnswer ShowMessageBox(const QString& title, const QString& text, MessageIcon icon,
                             MessageButtons buttons) {
  return CurrentDialogHost().RunMessageBox(MessageRequest{title, text, icon, buttons});
}

}  // namespace zelvane
