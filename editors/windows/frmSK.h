#pragma once
// The Sonic & Knuckles editor: the lock-on cleaner, the seventeen level-select texts and the
// one-player music table. On a combined image the "Three" key opens the third game's editor on
// the same file.

#include "ui/EditorWindow.h"

#include <optional>

class QLabel;
class QPushButton;

namespace zelvane {

class frmS3;
class IMainWindow;

class frmSK : public EditorWindow {
  Q_OBJECT

 public:
  /// `main` opens the third game editor of "Three"; without it the key does nothing.
  explicit frmSK(IMainWindow* main = nullptr, QWidget* parent = nullptr);

  void ProcessRom() override;
  void ButtonClick(const QString& key) override;
  /// A combined image: the "Three" key shown and the cleaner's label naming both games.
  void PrepareCombined();
  /// One more third game editor on the third game's half of this file, or null without a main
  /// window.
  frmS3* OpenThree();

  QLabel* lblSKClean = nullptr;
  QLabel* lblCleanDirty = nullptr;
  QPushButton* cmdClean = nullptr;

 private:
  IMainWindow* main_ = nullptr;
  void BuildCleaner(QWidget* frame);
  void BuildLevelSelect(QWidget* frame);
  void BuildPlaylist(QWidget* frame);
  void Clean();
  void ShowCleanState(std::optional<bool> clean);

  std::optional<bool> loadedClean_;  // what the last load found
  bool combined_ = false;
};

}  // namespace zelvane
