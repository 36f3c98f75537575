#pragma once
// The IPS patcher: writes a copy of a ROM with one patch or an ordered list of patches applied
// (IPS, BPS and UPS alike), or, in its "Create" mode, the patch that turns an original ROM into a
// modified one.

#include "ui/platform/FileDialog.h"
#include "utilities/core/PatchApply.h"
#include "utilities/windows/ToolWindow.h"

#include <array>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace zelvane {

class PatchList;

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
  /// Moves the patch box's path into the list.
  void AddPatch();
  /// Asks for the output file, then patches (or creates the patch) off the user-interface thread.
  /// Where two patches clash, asks whether the later one wins before anything is written.
  void Patch();
  /// The question asked when two patches want one byte differently.
  static QString ClashQuestion(const PatchClash& clash);

  std::array<QRadioButton*, 2> optMode{};
  QGroupBox* fraROM = nullptr;
  QLineEdit* txtROM = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QGroupBox* fraIPS = nullptr;
  QLineEdit* txtIPS = nullptr;
  QPushButton* cmdBrowseIPS = nullptr;
  PatchList* fraPatches = nullptr;
  QLabel* lblRomCrc = nullptr;
  QCheckBox* chkFixChecksum = nullptr;
  QGroupBox* fraModified = nullptr;
  QLineEdit* txtModified = nullptr;
  QPushButton* cmdBrowseModified = nullptr;
  QPushButton* cmdPatch = nullptr;
  QLabel* lblDescription = nullptr;
  FileDialog CD;        // the browse buttons
  FileDialog cdOutput;  // the file written

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildLayout();
  void ShowRomCrc();
  void ShowFacts();
  void RunPatches(const PatchJob& job);
  Mode mode_ = Mode::Apply;
};

}  // namespace zelvane
