#pragma once
// What the savestate window tests share: a main window, settings of their own, and a savestate
// file opened in an editor window as the main window would open it.

#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/RomImages.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace zelvane::test {

class SavestateWindowTest : public ::testing::Test {
 protected:
  SavestateWindowTest() {
    main_.resize(900, 700);
    main_.show();
  }

  /// `state` written to a file and loaded into a new `Window` in the layout `kgen` names.
  template <typename Window>
  Window& Open(const Bytes& state, bool kgen) {
    WriteFile(path_, state);
    auto* window = new Window;
    main_.AddChildWindow(window);
    window->SetFilePath(QString::fromStdString(path_));
    if (kgen) {
      window->KGenOn();
    } else {
      window->KGenOff();
    }
    window->ProcessRom();
    return *window;
  }
  [[nodiscard]] Bytes Saved() const { return ReadFile(path_); }

  IsolatedSettings settings_;
  FakeDialogHost host_;
  TempFolder folder_;
  FakeMainWindow main_;
  std::string path_ = folder_.Path("state.gs0");
};

}  // namespace zelvane::test
