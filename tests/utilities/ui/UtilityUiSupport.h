#pragma once
// What the tool window tests share: a main window with the tool windows registered, dialogs
// answered through the fake host, a private settings file and data folder, and a scratch folder.

#include "tests/support/FakeMainWindow.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiTestSupport.h"
#include "ui/WindowRegistry.h"
#include "utilities/UtilityWindows.h"
#include "utilities/windows/ToolWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace zelvane::test {

class UtilityWindowTest : public ::testing::Test {
 protected:
  UtilityWindowTest() {
    qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
    ClearWindowRegistry();
    RegisterUtilityWindows();
    main.resize(900, 700);
    main.show();
  }
  ~UtilityWindowTest() override { qunsetenv("XDG_DATA_HOME"); }

  std::string Path(const std::string& name) const { return folder.Path(name); }
  QString QPath(const std::string& name) const { return QString::fromStdString(Path(name)); }
  QString DataHome() const { return dataHome_.path(); }

  /// Presses the main toolbar button `key` and gives the window it brought forward.
  template <typename Window>
  Window* Press(const char* key) {
    const ToolCommand* command = ToolCommandFor(QLatin1String(key));
    EXPECT_NE(command, nullptr) << key;
    if (command == nullptr) return nullptr;
    (*command)(main);
    return Active<Window>();
  }
  /// The active child when it is a `Window`, else the newest `Window`.
  template <typename Window>
  Window* Active() const {
    if (QMdiSubWindow* active = main.Workspace()->activeSubWindow()) {
      if (auto* window = qobject_cast<Window*>(active->widget())) return window;
    }
    const QList<QMdiSubWindow*> children = main.Workspace()->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (auto* window = qobject_cast<Window*>((*it)->widget())) return window;
    }
    return nullptr;
  }
  /// Closes a child window as its frame's close button does; true when it closed.
  static bool CloseFrame(QWidget& window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    EXPECT_NE(frame, nullptr);
    return frame != nullptr && frame->close();
  }
  int ChildCount() const { return static_cast<int>(main.Workspace()->subWindowList().size()); }

  QString StatusText() const { return main.StatusText(); }
  /// The progress bar is back at 0 of 0..100.
  bool ProgressAtRest() const { return main.ProgressAtRest(); }
  static void Finish(ToolWindow& window) { window.Task().WaitForEnd(); }

  IsolatedSettings settings;
  FakeDialogHost host;
  FakeMainWindow main;
  TempFolder folder;

 private:
  QTemporaryDir dataHome_;
};

/// Where a gated tool stands: it has `reached` its first move of the progress bar and waits there
/// until `open` or until asked to stop.
struct Gate {
  std::atomic<bool> reached{false};
  std::atomic<bool> open{false};
  void WaitUntilReached() const {
    while (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

/// Holds a tool at the gate, so a test can act while the tool is surely mid-run with its
/// temporary file written in part.
class GateProgress final : public ProgressReporter {
 public:
  GateProgress(ProgressReporter& to, const ToolTask& task, Gate& gate)
      : to_(to), task_(task), gate_(gate) {}
  void SetStatusText(const std::string& text) override { to_.SetStatusText(text); }
  void SetProgressRange(std::int64_t a, std::int64_t b) override { to_.SetProgressRange(a, b); }
  void SetProgressValue(std::int64_t value) override {
    if (value != 0) {
      gate_.reached = true;
      while (!gate_.open && !task_.StopRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    to_.SetProgressValue(value);
  }
  void ReportFailure(const std::string& why) override { to_.ReportFailure(why); }
  bool StopRequested() override { return to_.StopRequested(); }
  bool MayReplaceTarget() override { return to_.MayReplaceTarget(); }

 private:
  ProgressReporter& to_;
  const ToolTask& task_;
  Gate& gate_;
};

}  // namespace zelvane::test
