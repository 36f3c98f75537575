#pragma once
// The Sonic & Knuckles editor: the lock-on cleaner, the seventeen level-select texts and the
// one-player music table. On a combined image the "Three" key opens the third game's editor on
// the same file.

#include "editors/EditorWindow.h"

#include <optional>

class QLabel;
class QPushButton;

namespace zelvane {

class frmS3;

class frmSK : public EditorWindow {
  Q_OBJECT

 public:
  explicit frmSK(QWidget* parent = nullptr);

  void ProcessRom() override;
  void ButtonClick(const QString& key) override;
  /// A combined image: the "Three" key shown and the cleaner's label naming both games.
  void PrepareCombined();
  /// One more third game editor on the third game's half of this file.
  frmS3* OpenThree();

  QLabel* lblSKClean = nullptr;
  QLabel* lblCleanDirty = nullptr;
  QPushButton* cmdClean = nullptr;

 private:
  void BuildCleaner(QWidget* frame);
  void BuildLevelSelect(QWidget* frame);
  void BuildPlaylist(QWidget* frame);
  void Clean();
  void ShowCleanState(std::optional<bool> clean);

  std::optional<bool> loadedClean_;  // what the last load found
  bool combined_ = false;
};

}  // namespace zelvane
