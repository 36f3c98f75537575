#pragma once
// The "Buttons" property page: one button at a time, chosen with the index scroll bar, and the
// list actions Insert, Remove, Move Left, Move Right and Swap.

#include <tolvar/Enums.h>
#include <tolvar/Picture.h>
#include "toolbar/PropertyPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tolvar {

class ppgTBButtons : public PropertyPage {
  Q_OBJECT

 public:
  explicit ppgTBButtons(QWidget* parent = nullptr);
  [[nodiscard]] QString Caption() const override;
  /// The button being edited (1-based).
  [[nodiscard]] int CurrentIndex() const { return current_; }

 protected:
  void SelectionChanged() override;
  void Apply() override;

 private:
  // ppgTBButtons.cpp: building and filling the page
  QLineEdit* AddText(const char* name, const char* label, int row);
  QCheckBox* AddCheck(const char* name, const char* caption, int row, int column);
  void BuildPictureFrames(QWidget* host);
  void BuildActions(QWidget* host);
  void ShowIndex(int index);
  void SetEditingEnabled(bool enabled);
  void LoadFields();
  void ShowPicture(int which);
  void ShowMaskColour();

  // ppgTBButtonsActions.cpp: the list actions, pictures and the colour
  void OnScroll(int value);
  void ApplyPending();
  void Follow(int index);
  void Insert();
  void Remove();
  void MoveLeft();
  void MoveRight();
  void Swap();
  void BrowsePicture(int which);
  void ClearPicture(int which);
  void BrowseColour();
  void Say(int icon, const QString& text);

  QScrollBar* hsbIDX;
  QLineEdit* txtIDX;
  QComboBox* cboStyle;
  QLineEdit* txtKey;
  QLineEdit* txtCaption;
  QLineEdit* txtToolTipText;
  QLineEdit* txtWidth;
  QLineEdit* txtDescription;
  QLineEdit* txtGroupID;
  QCheckBox* chkEnabled;
  QCheckBox* chkChecked;
  QCheckBox* chkVisible;
  QCheckBox* chkCaption;
  QCheckBox* chkUseMask;
  QFrame* shpCol;
  QPushButton* cmdBrowse;
  std::array<QGroupBox*, 3> fraPicture{};
  std::array<QLabel*, 3> picImg{};
  std::array<QPushButton*, 3> btnBrowse{};
  std::array<QPushButton*, 3> btnClear{};
  std::array<QPushButton*, 5> btnAction{};

  int current_ = 1;
  bool showing_ = false;  // the scroll bar moves from code, not the user
  OleColor maskColour_ = 0;
  std::array<PicturePtr, 3> pictures_{};
};

}  // namespace tolvar
