#pragma once
// The one place where file dialogs and message boxes meet the user. The program uses Qt's
// dialogs; tests install a host of their own that answers and records instead.

#include <QString>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace zelvane {

class FileDialog;

enum class FileDialogMode { Open, Save };

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageAnswer { OK, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest {
  QString title;
  QString text;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::OK;
};

class IDialogHost {
 public:
  virtual ~IDialogHost() = default;
  /// Shows `dialog`; on confirmation calls dialog.Accept and returns true, false on cancel.
  virtual bool RunFileDialog(FileDialog& dialog, FileDialogMode mode) = 0;
  virtual MessageAnswer RunMessageBox(const MessageRequest& request) = 0;
};

/// Qt's own dialogs, modal over the main window.
class QtDialogHost : public IDialogHost {
 public:
  bool RunFileDialog(FileDialog& dialog, FileDialogMode mode) override;
  MessageAnswer RunMessageBox(const MessageRequest& request) override;
};

/// The host in use; Qt's unless another was installed.
IDialogHost& CurrentDialogHost();
/// Installs `host` (not owned); nullptr goes back to Qt's dialogs.
void SetDialogHost(IDialogHost* host);

/// A modal message box; returns the button the user chose.
MessageAnswer ShowMessageBox(const QString& title, const QString& text, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::OK);

/// How QtDialogHost sets up Qt's dialogs, apart so the set-up can be checked without showing.
void ConfigureQtFileDialog(QFileDialog& qt, const FileDialog& dialog, FileDialogMode mode);
void ConfigureQtMessageBox(QMessageBox& box, const MessageRequest& request);
MessageAnswer AnswerOfQtButton(int standardButton);

}  // namespace zelvane
