#pragma once
// The Lock-On ROM combiner: a Sonic & Knuckles ROM and a second ROM make one combined image.
// Three slots show what each ROM is and what the combination will be.

#include "ui/platform/FileDialog.h"
#include "ui/widgets/ImageList.h"
#include "utilities/windows/ToolWindow.h"

#include <array>

class QCheckBox;
class QLabel;

namespace zelvane {

class frmLockOn : public ToolWindow {
  Q_OBJECT

 public:
  explicit frmLockOn(QWidget* parent = nullptr);

  /// Lets the user pick the ROM of slot `index` (0 or 1).
  void SelectRom(int index);
  /// Takes the ROM at `path` into slot `index`, as a confirmed selection does.
  void TakeRom(int index, const QString& path);
  /// Asks for the result file and writes it off the user-interface thread.
  void CreateResult();

  /// Where COMBINE.DAT is looked for; the program's folder by default.
  void SetProgramFolder(const QString& folder) { programFolder_ = folder; }

  std::array<QGroupBox*, 3> fraRom{};
  std::array<QLabel*, 3> imgRom{};
  std::array<QLabel*, 3> lblName{};
  std::array<QLabel*, 2> lblSNText{};
  std::array<QLabel*, 2> lblSN{};
  std::array<QLabel*, 2> lblCrc{};  // the CRC32 of each chosen ROM
  std::array<QPushButton*, 2> cmdSelect{};
  QPushButton* cmdCreate = nullptr;
  QCheckBox* chkFixChecksum = nullptr;
  FileDialog cdSelectRom;
  FileDialog cdMakeROM;

 private:
  ImageList pictures_;  // the ROM badges, drawn on first use
  void BuildSlot(int index);
  void ShowPicture(int index, const QString& key);
  void Predict();
  /// Re-identifies both sources; false, having told the user, when one is not what was chosen.
  bool SourcesUnchanged();
  std::array<QString, 2> paths_;
  std::array<std::string, 2> codes_;
  QString programFolder_;
};

}  // namespace zelvane
