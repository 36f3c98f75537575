#pragma once
// One toolbar button: what the host sets, plus the rectangle the layout gives it.

#include <tolvar/Enums.h>
#include <tolvar/Picture.h>
#include "toolbar/ToolbarDefaults.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tolvar {

class clsBSButton {
 public:
  QString Key;
  QString Caption;
  QString ToolTipText;
  QString Description;
  IFCTBButtonStyles Style = defaults::kButtonStyle;
  bool Enabled = true;
  bool Checked = false;
  bool Visible = true;
  bool UseMaskColor = true;
  OleColor MaskColor = defaults::kMaskColor;
  bool AlwaysShowCaption = false;
  int16_t GroupID = 0;
  float PlaceholderSize = 0;
  float ClientLeft = 0;
  float ClientTop = 0;
  float ClientWidth = 0;
  float ClientHeight = 0;

  /// WhichPicture: 0 normal, 1 hover, 2 pressed; each may be null.
  [[nodiscard]] PicturePtr APicture(int WhichPicture) const;
  void SetAPicture(int WhichPicture, PicturePtr picture);

  /// When set, painted as the button's background instead of the BackColor fill.
  [[nodiscard]] PicturePtr TemporaryPicture() const { return temporary_; }
  void SetTemporaryPicture(PicturePtr picture) { temporary_ = std::move(picture); }

 private:
  std::array<PicturePtr, 3> pictures_;
  PicturePtr temporary_;
};

}  // namespace tolvar
