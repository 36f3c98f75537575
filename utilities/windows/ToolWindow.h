#pragma once
// What the tool windows share: a run of a core tool off the user-interface thread with the
// window's frames disabled and the busy pointer meanwhile, a close that asks before stopping a
// run, and the browse buttons that fill a path box.

#include "ui/CloseGuard.h"
#include "ui/platform/DialogHost.h"
#include "utilities/windows/ToolTask.h"

#include <QWidget>

#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvane {

class FileDialog;

/// How one browse button sets up its dialog.
struct BrowseSpec {
  const char* title;
  const char* filter;
  FileDialogMode mode;
};

class ToolWindow : public QWidget, public CloseGuard {
  Q_OBJECT

 public:
  explicit ToolWindow(QWidget* parent = nullptr);

  [[nodiscard]] ToolTask& Task() { return task_; }

  bool AgreeToClose() override;
  void CloseCancelled() override;
  QString DiscardOnClose() override;

 protected:
  /// Runs `job` with `busy` (frames and buttons) disabled until it ends; `done` runs after.
  void RunTool(ToolTask::Job job, std::initializer_list<QWidget*> busy,
               std::function<void(bool ok)> done = {});
  void closeEvent(QCloseEvent* event) override;
  /// Tool windows keep the size their controls need at `width`; the frame does not stretch them.
  void FixSize(int width);

 private:
  ToolTask task_;
  bool closeAgreed_ = false;  // the run, if any, is held and stops at the close
};

/// Gives `widget` the height its layout needs at `width`, and fixes both.
void FixWidgetSize(QWidget& widget, int width);

/// Fits the child-window frame around `window` and keeps it at that size.
void FitChildFrame(QWidget& window);

/// The browse buttons: the dialog opens in the remembered folder; a confirmed file is remembered
/// and put into `box`. False when cancelled.
bool BrowseInto(FileDialog& dialog, const BrowseSpec& browse, QLineEdit& box);

/// True, having told the user, when `path` lost bytes of a name that is not UTF-8.
bool RefusedName(const QString& path);

/// Sets up `dialog` for `browse` without the remembered folder.
void SetUpDialog(FileDialog& dialog, const BrowseSpec& browse);
bool ShowDialog(FileDialog& dialog, FileDialogMode mode);

/// A frame holding a path box and its "Browse..." button, laid out in a row. `browseCaption`
/// carries the button's Alt letter: several in one window need different ones.
QGroupBox* MakePathFrame(const QString& title, QLineEdit*& box, QPushButton*& browse,
                         const QString& browseCaption = QStringLiteral("&Browse..."));

/// Tab and Shift+Tab visit `widgets` in this order, as they are read.
void ChainTabOrder(std::initializer_list<QWidget*> widgets);

/// A word-wrapped description label.
QLabel* MakeDescription(const QString& text);

/// False, with an error in the status bar and the beep, when a path box is empty.
bool HasPaths(std::initializer_list<const QLineEdit*> boxes);

}  // namespace zelvane
