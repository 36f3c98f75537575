#pragma once
// The savestate editor of the first three games: twelve values of the running game, each in a
// text box with an up-down control beside it, shown in hexadecimal or decimal as the user chose.

#include "savestates/core/NumberDisplay.h"
#include "savestates/core/SavestatePlaces.h"
#include "ui/EditorWindow.h"

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace zelvane {

class SpinControl;

class frmS123Save : public EditorWindow {
  Q_OBJECT

 public:
  static constexpr int kItems = 12;

  explicit frmS123Save(QWidget* parent = nullptr);

  void KGenOn() override;
  void KGenOff() override;
  void OtherEmulatorOn() override;
  /// Loads every item, then shows each value afresh in the current base.
  void ProcessRom() override;
  [[nodiscard]] bool KGenLayout() const { return layout_ == SavestateLayout::KGen; }
  [[nodiscard]] SavestateLayout StateLayout() const { return layout_; }

  std::array<QLabel*, kItems> lblMiscText{};
  std::array<QLineEdit*, kItems> txtMisc{};
  std::array<SpinControl*, kItems> vscMisc{};
  std::array<QRadioButton*, 2> optDisplay{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildItems(QWidget* frame);
  QWidget* BuildDisplay();
  void UseStateLayout(SavestateLayout layout);
  bool FilterKey(int item, QKeyEvent& key);
  void TextChanged(int item);
  void SpinChanged(int item);
  void ShowItem(int item);
  void ShowEveryItem();
  void DisplayClicked();

  NumberBase base_ = NumberBase::Hexadecimal;
  SavestateLayout layout_ = SavestateLayout::Genecyst;
};

}  // namespace zelvane
