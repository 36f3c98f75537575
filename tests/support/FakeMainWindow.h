#pragma once
// A main window for window tests: a workspace that holds child windows and opens editors as the
// program's own does, and a record of the status texts and progress it was given. Tests of the
// windows then need none of the program's top window.

#include "ui/AppIcon.h"
#include "ui/IEditorWindow.h"
#include "ui/IMainWindow.h"
#include "ui/WindowRegistry.h"
#include "ui/WorkspaceFit.h"

#include <QCloseEvent>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace zelvane::test {

class FakeMainWindow : public QMainWindow, public IMainWindow {
 public:
  FakeMainWindow() : previous_(CurrentMainWindow()) {
    workspace_ = new QMdiArea(this);
    // As the program's: a child bigger than the workspace scrolls it.
    workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(workspace_);
    SetCurrentMainWindow(this);
    // Child windows take the program's icon from here, as pictures of them show.
    setWindowIcon(AppIcon());
    resize(900, 700);
  }
  ~FakeMainWindow() override {
    // Children go first, while status reports still reach this window.
    delete workspace_;
    SetCurrentMainWindow(previous_);
  }
  FakeMainWindow(const FakeMainWindow&) = delete;
  FakeMainWindow& operator=(const FakeMainWindow&) = delete;

  QWidget* Widget() override { return this; }
  QMdiSubWindow* AddChildWindow(QWidget* child) override {
    QMdiSubWindow* frame = workspace_->addSubWindow(child);
    FitToWorkspace(*frame);
    frame->show();
    return frame;
  }
  void ActivateChildWindow(QWidget* child) override {
    auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (frame == nullptr) return;
    if (frame->isMinimized()) frame->showNormal();
    frame->show();
    workspace_->setActiveSubWindow(frame);
  }
  IEditorWindow* OpenEditor(const EditorEntry& entry, const QString& path, const QString& title,
                            bool kgen) override {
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
  QPointer<QWidget>& SharedWindow(const QString& kind) override { return shared_[kind]; }
  void ShowStatusText(const QString& text) override { statusTexts << text; }
  void ShowProgressRange(double min, double max) override {
    progressMin = min;
    progressMax = max;
  }
  void ShowProgressValue(double value) override {
    progressValue = value;
    progressValues.push_back(value);
  }

  [[nodiscard]] QMdiArea* Workspace() const { return workspace_; }
  /// What the status bar would show now: the last text given, or nothing.
  [[nodiscard]] QString StatusText() const {
    return statusTexts.isEmpty() ? QString() : statusTexts.last();
  }
  /// The progress bar as the program leaves it between tasks: 0 of 0..100.
  [[nodiscard]] bool ProgressAtRest() const {
    return progressValue == 0 && progressMin == 0 && progressMax == 100;
  }

  QStringList statusTexts;
  double progressMin = 0;
  double progressMax = 100;
  double progressValue = 0;
  std::vector<double> progressValues;

 protected:
  // As the program's window: a child that refuses to close keeps the whole frame open.
  void closeEvent(QCloseEvent* event) override {
    workspace_->closeAllSubWindows();
    const QList<QMdiSubWindow*> left = workspace_->subWindowList();
    const bool refused = std::any_of(left.cbegin(), left.cend(),
                                     [](const QMdiSubWindow* child) { return child->isVisible(); });
    if (refused) {
      event->ignore();
    } else {
      event->accept();
    }
  }

 private:
  IMainWindow* previous_ = nullptr;
  QMdiArea* workspace_ = nullptr;
  QHash<QString, QPointer<QWidget>> shared_;
};

}  // namespace zelvane::test
