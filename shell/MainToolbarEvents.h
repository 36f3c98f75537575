#pragma once
// What the main window does when a main toolbar button is clicked, by the button's key.

#include <tolvar/__asxToolbar.h>

namespace zelvane {

class frmMain;

class MainToolbarEvents : public tolvar::__asxToolbar {
 public:
  explicit MainToolbarEvents(frmMain& main) : main_(main) {}

  /// Keys compare case-sensitively; a key without a command does nothing. The ROM, savestate and
  /// tool windows hook their keys in here as they arrive.
  void ButtonClick(int16_t ButtonIndex, const QString& ButtonKey) override;

 private:
  frmMain& main_;
};

}  // namespace zelvane
