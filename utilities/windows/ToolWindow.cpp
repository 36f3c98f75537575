/*
 * Base for the tool windows, plus helpers for building them. RunTool disables the given widgets
 * and shows the busy cursor, starts the job on the window's ToolTask, and undoes both when
 * Finished arrives or the start is refused. Closing uses the CloseGuard hooks: AgreeToClose asks
 * and holds the run, CloseCancelled releases it, and DiscardOnClose marks the close as agreed.
 * closeEvent then stops an agreed run without asking again; any other close asks through
 * ConfirmStop. The free functions size windows and their subwindow frames, set up file dialogs and
 * build path frames and labels.
 */
#include "utilities/windows/ToolWindow.h"

#include "ui/SharedHelpers.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/NativeNames.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace zelvane {

ToolWindow::ToolWindow(QWidget* parent) : QWidget(parent) {}

void ToolWindow::RunTool(ToolTask::Job job, std::initializer_list<QWidget*> busy,
                         std::function<void(bool ok)> done) {
  QList<QWidget*> widgets(busy);
  // The lambda copies the list, because the initializer_list's array does not outlive this call.
  auto setBusy = [this, widgets](bool on) {
    for (QWidget* w : widgets) w->setEnabled(!on);
    if (on) {
      setCursor(Qt::BusyCursor);
    } else {
      unsetCursor();
    }
  };
  setBusy(true);
  // The connection is held through a shared pointer so the lambda can disconnect itself. The
  // handle is assigned only after connect returns, so the handler fires once and a later run's
  // Finished does not call this `done`.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(&task_, &ToolTask::Finished, this, [=](bool ok) {
    disconnect(*connection);
    setBusy(false);
    if (done) done(ok);
  });
  // Start refuses while a run goes on; the widgets are enabled again and `done` is never called.
  if (!task_.Start(std::move(job))) {
    disconnect(*connection);
    setBusy(false);
  }
}

void ToolWindow::closeEvent(QCloseEvent* event) {
  // The flag is read and reset in one step, so an agreement covers only this one close.
  if (std::exchange(closeAgreed_, false)) {
    // The user has already agreed, so the run stops without another question. Stop does nothing
    // when nothing runs.
    task_.Stop();
  } else if (!task_.ConfirmStop(windowTitle())) {
    // The user said no and the run still goes on, so the window stays open. If the run ended
    // meanwhile, ConfirmStop returns true and the close proceeds.
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool ToolWindow::AgreeToClose() {
  // On yes, the run stays held until the close stops it or CloseCancelled releases it.
  closeAgreed_ = task_.AskToStop(windowTitle());
  return closeAgreed_;
}

void ToolWindow::CloseCancelled() {
  closeAgreed_ = false;
  task_.Release();
}

QString ToolWindow::DiscardOnClose() {
  closeAgreed_ = true;
  // Returns the title only when a run would be discarded, and an empty string otherwise.
  return task_.IsRunning() ? windowTitle() : QString();
}

void ToolWindow::FixSize(int width) {
  FixWidgetSize(*this, width);
}

void FixWidgetSize(QWidget& widget, int width) {
  // A text set just now has not yet reached the cached hints of the layouts around it.
  for (QWidget* child : widget.findChildren<QWidget*>()) child->updateGeometry();
  QLayout* layout = widget.layout();
  // The design width, or more when a large font needs it.
  width = std::max(width, widget.minimumSizeHint().width());
  // A height-for-width layout, such as one with wrapped labels, is measured at the final width. A
  // description that wraps to more lines at 420 pixels therefore gets the taller height, not the
  // preferred-width one.
  const int height = layout != nullptr && layout->hasHeightForWidth()
                         ? layout->totalHeightForWidth(width)
                         : widget.sizeHint().height();
  widget.setFixedSize(width, height);
  FitChildFrame(widget);
}

void FitChildFrame(QWidget& window) {
  auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
  if (frame == nullptr) return;
  // A tool window has nothing to gain from more room: no maximise button, no stretching.
  const QIcon icon = frame->windowIcon();
  frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  frame->setWindowIcon(icon);
  // The margins hold the frame's title bar and border. A 420x200 window with left 4, top 24, right
  // 4 and bottom 4 gets a 428x228 frame.
  const QMargins edges = frame->contentsMargins();
  frame->setFixedSize(window.width() + edges.left() + edges.right(),
                      window.height() + edges.top() + edges.bottom());
}

void SetUpDialog(FileDialog& dialog, const BrowseSpec& browse) {
  dialog.DialogTitle = QString::fromLatin1(browse.title);
  dialog.Filter = QString::fromLatin1(browse.filter);
  dialog.FilterIndex = 1;
  const bool open = browse.mode == FileDialogMode::Open;
  // Open dialogs require an existing file and folder; save dialogs instead confirm replacing an
  // existing file.
  dialog.FileMustExist = open;
  dialog.PathMustExist = open;
  dialog.ConfirmReplace = !open;
}

bool ShowDialog(FileDialog& dialog, FileDialogMode mode) {
  return mode == FileDialogMode::Open ? dialog.ShowOpen() : dialog.ShowSave();
}

bool BrowseInto(FileDialog& dialog, const BrowseSpec& browse, QLineEdit& box) {
  PrepareFileDialog(dialog);
  SetUpDialog(dialog, browse);
  if (!ShowDialog(dialog, browse.mode)) return false;
  // A refused name leaves the box and the remembered folder as they were.
  if (RefusedName(dialog.FileName)) return false;
  // The folder is remembered only after an accepted name, so a cancel does not change it.
  RememberFileFolder(dialog);
  box.setText(dialog.FileName);
  return true;
}

bool RefusedName(const QString& path) {
  return RefuseInvalidName(path);
}

QGroupBox* MakePathFrame(const QString& title, QLineEdit*& box, QPushButton*& browse,
                         const QString& browseCaption) {
  // The frame has no parent until the caller adds it to a layout. The box and the button are its
  // children.
  auto* frame = new QGroupBox(title);
  auto* row = new QHBoxLayout(frame);
  box = new QLineEdit(frame);
  browse = new QPushButton(browseCaption, frame);
  row->addWidget(box, 1);
  row->addWidget(browse);
  return frame;
}

void ChainTabOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    // Each step links a widget to the one before it, so n widgets give n-1 links, and fewer than
    // two change nothing.
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

QLabel* MakeDescription(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  return label;
}

bool HasPaths(std::initializer_list<const QLineEdit*> boxes) {
  for (const QLineEdit* box : boxes) {
    // A box holding only spaces counts as empty. The first empty box ends the check with one
    // message.
    if (box->text().trimmed().isEmpty()) {
      ReportFailure(QStringLiteral("Enter or browse for a file in each box first."));
      return false;
    }
  }
  return true;
}

}  // namespace zelvane
