#pragma once
// The IPS patcher: writes a patched copy of a ROM, or, in its "Create" mode, the patch that turns
// an original ROM into a modified one.

#include "ui/platform/FileDialog.h"
#include "utilities/windows/ToolWindow.h"

#include <array>

class QLabel;
class QRadioButton;

namespace zelvane {

class frmIPS : public ToolWindow {
  Q_OBJECT

 public:
  enum class Mode { Apply = 0, Create = 1 };

  explicit frmIPS(QWidget* parent = nullptr);

  void SetMode(Mode mode);
  [[nodiscard]] Mode CurrentMode() const { return mode_; }

  void BrowseRom();
  void BrowseIps();
  void BrowseModified();
  /// Asks for the output file, then patches (or creates the patch) off the user-interface thread.
  void Patch();

  std::array<QRadioButton*, 2> optMode{};
  QGroupBox* fraROM = nullptr;
  QLineEdit* txtROM = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QGroupBox* fraIPS = nullptr;
  QLineEdit* txtIPS = nullptr;
  QPushButton* cmdBrowseIPS = nullptr;
  QGroupBox* fraModified = nullptr;
  QLineEdit* txtModified = nullptr;
  QPushButton* cmdBrowseModified = nullptr;
  QPushButton* cmdPatch = nullptr;
  QLabel* lblDescription = nullptr;
  FileDialog CD;        // the browse buttons
  FileDialog cdOutput;  // the file written

 private:
  void BuildLayout();
  Mode mode_ = Mode::Apply;
};

}  // namespace zelvane
