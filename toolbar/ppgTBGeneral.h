#pragma once
// The "General" property page: the toolbar's control-wide properties.

#include "toolbar/PropertyPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tolvar {

class ppgTBGeneral : public PropertyPage {
  Q_OBJECT

 public:
  explicit ppgTBGeneral(QWidget* parent = nullptr);
  [[nodiscard]] QString Caption() const override;

 protected:
  void SelectionChanged() override;
  void Apply() override;

 private:
  QComboBox* AddCombo(const char* name, const char* label, std::initializer_list<const char*> items,
                      int row, int column);
  QCheckBox* AddCheck(const char* name, const char* caption, int row, int column);

  QComboBox* cboAppearance;
  QComboBox* cboBorderStyle;
  QComboBox* cboCaption;
  QComboBox* cboAlignment;
  QComboBox* cboStyle;
  QLineEdit* txtField;
  QCheckBox* chkBorderTop;
  QCheckBox* chkBorderLeft;
  QCheckBox* chkBorderRight;
  QCheckBox* chkBorderBottom;
  QCheckBox* chkBold;
  QCheckBox* chkShowSeparators;
  QCheckBox* chkSolidChecked;
  QCheckBox* chkAutoSize;
  QCheckBox* chkDisabled;
  QCheckBox* chkEnabled;
  QCheckBox* chkDoubleTopBorder;
  QCheckBox* chkDoubleBottomBorder;
  QCheckBox* chkSounds;
  QCheckBox* chkShowToolTips;
};

/// Lets only the keys 0 to 9 and backspace into a text box (Tab still moves on); any other key
/// is swallowed with a beep.
void AcceptDigitsOnly(QLineEdit* edit);

}  // namespace tolvar
