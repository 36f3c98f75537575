#pragma once
// The third game's editor: the eight special stage layouts, one at a time on the sphere grid,
// and the fifteen level-select texts. On a combined image (`EnableSK`) every offset lies
// 0x200000 further on. Closing with an unsaved grid asks first, however the close comes.

#include "ui/EditorWindow.h"

#include <array>

class QComboBox;
class QLabel;
class QStackedWidget;

namespace zelvane {

class SphereGrid;
class SphereStagePanel;
class SphereTools;

class frmS3 : public EditorWindow {
  Q_OBJECT

 public:
  /// Clicks on the blank area `imgYellowOn` that reveal the "Yellow" tool.
  static constexpr int kYellowClicks = 7;

  explicit frmS3(QWidget* parent = nullptr);
  ~frmS3() override;

  void ProcessRom() override;
  void SaveFile() override;
  /// The combined image's section base; neither reloads.
  void EnableSK();
  void DisableSK();
  /// Places the checked tool's code into cell `Sphere` (0-1023) of the stage shown.
  void PlaceNewObject(int Sphere);

  [[nodiscard]] bool CombinedRom() const { return combinedRom_; }
  [[nodiscard]] int StageNumber() const { return stageNumber_; }
  [[nodiscard]] bool LevelSaved() const { return levelSaved_; }
  /// The grid of stage `stage` (1-8); the one of StageNumber is shown.
  [[nodiscard]] SphereGrid* Grid(int stage) const { return grids_.at(stage - 1); }
  [[nodiscard]] SphereTools& Tools() const { return *tools_; }
  /// The counts, pictures, layout files and clipboard of the stage shown.
  [[nodiscard]] SphereStagePanel& StagePanel() const { return *panel_; }
  /// The grid's tool bar, or null when the toolbar component could not be loaded.
  [[nodiscard]] tolvar::IToolbarControl* tlbObject() const;

  QComboBox* cboBonusRound = nullptr;
  QLabel* imgYellowOn = nullptr;

 protected:
  bool ConfirmClose() override;
  bool SavesField(std::size_t index) const override;

 private:
  void BuildSpecialStages(QWidget* frame);
  QWidget* BuildGrids();
  void BuildLevelSelect(QWidget* frame);
  void StageChosen(int position);
  void ShowStage();
  void GridEdited(int stage);
  void YellowClicked();
  Status ReadTrailer(Bytes& out) const;

  std::array<SphereGrid*, 8> grids_{};
  QStackedWidget* gridStack_ = nullptr;
  SphereTools* tools_ = nullptr;
  SphereStagePanel* panel_ = nullptr;
  bool combinedRom_ = false;
  int stageNumber_ = 1;
  bool levelSaved_ = false;
  int yellowClicks_ = 0;
};

}  // namespace zelvane
