#pragma once
// What the main window does when a main toolbar button is clicked, by the button's key.

#include <tolvar/__asxToolbar.h>

namespace zelvane {

class frmMain;

class MainToolbarEvents : public tolvar::__asxToolbar {
 public:
  explicit MainToolbarEvents(frmMain& main) : main_(main) {}

  /// Keys compare case-sensitively: "Rom", "Savestate" and "Window" are the main window's own;
  /// the tool windows' keys are registered (WindowRegistry); any other key does nothing.
  void ButtonClick(int16_t ButtonIndex, const QString& ButtonKey) override;

 private:
  frmMain& main_;
};

}  // namespace zelvane
