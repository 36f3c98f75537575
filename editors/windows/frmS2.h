#pragma once
// The second game's editor: two-player texts, level playlists, level icons, the copyright date,
// cheat codes, and the import of a WAV file as the game's sound sample.

#include "ui/EditorWindow.h"
#include "ui/platform/FileDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelvane {

struct WavPlan;

class frmS2 : public EditorWindow {
  Q_OBJECT

 public:
  explicit frmS2(QWidget* parent = nullptr);

  QLineEdit* txtWAV = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QPushButton* cmdImportWav = nullptr;
  FileDialog CD;

  /// Chooses the WAV file.
  void cmdBrowse_Click();
  /// Writes the WAV named in txtWAV into the ROM at once.
  void cmdImportWav_Click();

 private:
  void BuildTwoPlayerTexts(QWidget* frame);
  void BuildPlaylists(QWidget* frame);
  void BuildLevelIcons(QWidget* frame);
  void BuildCopyright(QWidget* frame);
  void BuildCheats(QWidget* frame);
  void BuildWavImporter(QWidget* frame);
  QComboBox* AddList(const QString& name);
  QComboBox* AddIconList(const QString& name);
  bool AcceptPlan(const WavPlan& plan);
};

}  // namespace zelvane
