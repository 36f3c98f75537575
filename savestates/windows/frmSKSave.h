#pragma once
// The Sonic & Knuckles savestate editor: the special stage being played, as the 1024 bytes at
// RAM 0xF100, on the sphere grid with all six tools. No start arrow, no stage list, and closing
// asks nothing.

#include "savestates/core/SavestatePlaces.h"
#include "ui/EditorWindow.h"

namespace zelvane {

class SphereGrid;
class SphereStagePanel;
class SphereTools;

class frmSKSave : public EditorWindow {
  Q_OBJECT

 public:
  explicit frmSKSave(QWidget* parent = nullptr);
  ~frmSKSave() override;

  void KGenOn() override;
  void KGenOff() override;
  void OtherEmulatorOn() override;
  void ProcessRom() override;
  /// Places the checked tool's code into cell `Sphere` (0-1023); nothing reaches the file
  /// before a save.
  void PlaceNewObject(int Sphere);

  [[nodiscard]] bool KGenLayout() const { return layout_ == SavestateLayout::KGen; }
  [[nodiscard]] SavestateLayout StateLayout() const { return layout_; }
  [[nodiscard]] SphereTools& Tools() const { return *tools_; }
  /// The counts, picture, layout files and clipboard of the layout.
  [[nodiscard]] SphereStagePanel& StagePanel() const { return *panel_; }
  /// The grid's tool bar, or null when the toolbar component could not be loaded.
  [[nodiscard]] tolvar::IToolbarControl* tlbObject() const;

  SphereGrid* picBonusRound = nullptr;

 private:
  void UseStateLayout(SavestateLayout layout);
  void GridEdited();

  SphereTools* tools_ = nullptr;
  SphereStagePanel* panel_ = nullptr;
  SavestateLayout layout_ = SavestateLayout::Genecyst;
};

}  // namespace zelvane
