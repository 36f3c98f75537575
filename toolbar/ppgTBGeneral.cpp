/*
 * Builds the toolbar's General property page and moves its values between the page and the
 * toolbar. The constructor lays five lists, a ButtonGap box and fourteen check boxes on one grid,
 * and hands each control to WatchEdits. SelectionChanged copies the selected toolbar's properties
 * into the controls; each list's row index is the property's value. Apply writes them back with
 * drawing paused, and drawing resumes and the toolbar refreshes even when a setter throws.
 * AcceptDigitsOnly restricts a line edit to at most five digits.
 */
#include "toolbar/ppgTBGeneral.h"

#include "toolbar/PageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace tolvar {
namespace {

// Only key presses are judged; every other event passes through. Returning false lets a key
// through and true swallows it, so Delete, the arrow keys and Home or End also beep here.
class DigitsFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Backspace || k == Qt::Key_Tab ||
        k == Qt::Key_Backtab)
      return false;
    PageDialogs().Beep();
    return true;
  }
};

// Names, labels and list items are given as Latin-1 literals.
QString Text(const char* latin1) {
  return QString::fromLatin1(latin1);
}

}  // namespace

void AcceptDigitsOnly(QLineEdit* edit) {
  // The filter and the validator are both parented to the edit, so they are deleted with it.
  edit->installEventFilter(new DigitsFilter(edit));
  // Pasted text goes through the same rule.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
}

ppgTBGeneral::ppgTBGeneral(QWidget* parent) : PropertyPage(parent) {
  setObjectName(QStringLiteral("ppgTBGeneral"));
  // The grid becomes the page's layout here; AddCombo and AddCheck fetch it through layout(), so
  // it must exist before they run.
  auto* grid = new QGridLayout(this);
  // Row and column are grid cells: column 0 puts the label in grid column 0 and the list in column
  // 1.
  cboAppearance = AddCombo("cboAppearance", "&Appearance:", {" ifcaStandard", " ifcaFlat"}, 0, 0);
  cboBorderStyle = AddCombo("cboBorderStyle", "Border&Style:",
                            {" tbbsNone", " tbbsInset", " tbbsRaised", " tbbsFrame",
                             " tbbsInsetButton", " tbbsRaisedButton"},
                            1, 0);
  cboCaption = AddCombo("cboCaption", "Caption&Options:",
                        {" iftoNoLabels", " iftoShowLabels", " iftoSelectedLabels"}, 2, 0);
  // Column 2 puts the label in grid column 2 and the list in column 3, beside the first column of
  // lists.
  cboAlignment = AddCombo(
      "cboAlignment", "CaptionAlignm&ent:",
      {" ifcaCaptionOnTop", " ifcaCaptionOnBottom", " ifcaCaptionOnLeft", " ifcaCaptionOnRight"}, 0,
      2);
  cboStyle = AddCombo("cboStyle", "St&yle:", {" tbtsVariable", " tbtsFixed"}, 1, 2);
  txtField = new QLineEdit(this);
  txtField->setObjectName(QStringLiteral("txtField"));
  // The gap box takes grid row 2, columns 2 and 3, below the Style list.
  auto* gapLabel = new QLabel(Text("Button&Gap:"), this);
  gapLabel->setBuddy(txtField);
  grid->addWidget(gapLabel, 2, 2);
  grid->addWidget(txtField, 2, 3);
  // With at most five digits, the largest gap that can be typed is 99999, which Apply limits to
  // 32767.
  AcceptDigitsOnly(txtField);
  SelectAllOnFocus(txtField);
  WatchEdits(txtField);

  // Check boxes use rows 3 to 8, below the three rows of lists.
  chkBorderTop = AddCheck("chkBorderTop", "Border&Top", 3, 0);
  chkBorderLeft = AddCheck("chkBorderLeft", "Border&Left", 4, 0);
  chkBorderRight = AddCheck("chkBorderRight", "Border&Right", 5, 0);
  chkBorderBottom = AddCheck("chkBorderBottom", "Border&Bottom", 6, 0);
  chkDoubleTopBorder = AddCheck("chkDoubleTopBorder", "Dou&bleTopBorder", 7, 0);
  chkDoubleBottomBorder = AddCheck("chkDoubleBottomBorder", "DoubleBotto&mBorder", 8, 0);
  chkBold = AddCheck("chkBold", "BoldOn&Checked", 3, 1);
  chkShowSeparators = AddCheck("chkShowSeparators", "Sho&wSeparators", 4, 1);
  chkSolidChecked = AddCheck("chkSolidChecked", "SolidChec&ked", 5, 1);
  chkAutoSize = AddCheck("chkAutoSize", "AutoSi&ze", 6, 1);
  chkDisabled = AddCheck("chkDisabled", "DisabledText&3D", 7, 1);
  chkEnabled = AddCheck("chkEnabled", "&Enabled", 3, 2);
  chkSounds = AddCheck("chkSounds", "Play&Sounds", 4, 2);
  chkShowToolTips = AddCheck("chkShowToolTips", "Show&ToolTips", 5, 2);
  // The stretch on the empty row 9 keeps the controls packed at the top when the page is taller
  // than they need.
  grid->setRowStretch(9, 1);
  resize(421, 273);
}

QString ppgTBGeneral::Caption() const {
  return QStringLiteral("General");
}

QComboBox* ppgTBGeneral::AddCombo(const char* name, const char* label,
                                  std::initializer_list<const char*> items, int row, int column) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(Text(name));
  for (const char* item : items) combo->addItem(Text(item));
  auto* caption = new QLabel(Text(label), this);
  caption->setBuddy(combo);
  // The layout set in the constructor is a QGridLayout, so this cast holds only while AddCombo is
  // called from the constructor after it.
  auto* grid = static_cast<QGridLayout*>(layout());
  grid->addWidget(caption, row, column);
  grid->addWidget(combo, row, column + 1);
  WatchEdits(combo);
  return combo;
}

QCheckBox* ppgTBGeneral::AddCheck(const char* name, const char* caption, int row, int column) {
  auto* check = new QCheckBox(Text(caption), this);
  check->setObjectName(Text(name));
  // Check boxes fill the three columns below the two rows of lists.
  static_cast<QGridLayout*>(layout())->addWidget(check, row, column == 0 ? 0 : column + 1, 1,
                                                 column == 0 ? 2 : 1);
  WatchEdits(check);
  return check;
}

void ppgTBGeneral::SelectionChanged() {
  _asxToolbar* t = Toolbar();
  // With no toolbar selected, the whole page is disabled and the controls keep their old contents.
  setEnabled(t != nullptr);
  if (!t) return;
  cboAppearance->setCurrentIndex(t->Appearance());
  cboBorderStyle->setCurrentIndex(t->BorderStyle());
  cboCaption->setCurrentIndex(t->CaptionOptions());
  cboAlignment->setCurrentIndex(t->CaptionAlignment());
  cboStyle->setCurrentIndex(t->Style());
  // ButtonGap is shown as plain decimal digits, which the digits-only rules accept.
  txtField->setText(QString::number(t->ButtonGap()));
  chkBorderTop->setChecked(t->BorderTop());
  chkBorderLeft->setChecked(t->BorderLeft());
  chkBorderRight->setChecked(t->BorderRight());
  chkBorderBottom->setChecked(t->BorderBottom());
  chkBold->setChecked(t->BoldOnChecked());
  chkShowSeparators->setChecked(t->ShowSeparators());
  chkSolidChecked->setChecked(t->SolidChecked());
  chkAutoSize->setChecked(t->AutoSize());
  chkDisabled->setChecked(t->DisabledText3D());
  chkEnabled->setChecked(t->Enabled());
  chkDoubleTopBorder->setChecked(t->DoubleTopBorder());
  chkDoubleBottomBorder->setChecked(t->DoubleBottomBorder());
  chkSounds->setChecked(t->PlaySounds());
  chkShowToolTips->setChecked(t->ShowToolTips());
}

void ppgTBGeneral::Apply() {
  _asxToolbar* t = Toolbar();
  // Drawing resumes even when a setter fails half-way.
  struct RedrawAgain {
    _asxToolbar* t;
    ~RedrawAgain() {
      t->SetRedraw(true);
      try {
        t->Refresh();
      } catch (...) {
        // The failure that ended the Apply is the one the caller hears of.
      }
    }
  } again{t};
  // Drawing is paused so the twenty setters below do not each redraw the toolbar.
  t->SetRedraw(false);
  t->SetPlaySounds(chkSounds->isChecked());
  t->SetShowToolTips(chkShowToolTips->isChecked());
  t->SetSolidChecked(chkSolidChecked->isChecked());
  // A list with no current row reports -1, which is written as 0.
  t->SetStyle(std::max(0, cboStyle->currentIndex()));
  t->SetCaptionOptions(std::max(0, cboCaption->currentIndex()));
  t->SetDoubleTopBorder(chkDoubleTopBorder->isChecked());
  t->SetDoubleBottomBorder(chkDoubleBottomBorder->isChecked());
  t->SetBorderTop(chkBorderTop->isChecked());
  t->SetBorderLeft(chkBorderLeft->isChecked());
  t->SetBorderRight(chkBorderRight->isChecked());
  t->SetBorderBottom(chkBorderBottom->isChecked());
  t->SetBorderStyle(std::max(0, cboBorderStyle->currentIndex()));
  t->SetAppearance(std::max(0, cboAppearance->currentIndex()));
  // An empty box gives 0 from toInt. Five digits can reach 99999, so the value is limited to
  // 32767, the largest that fits in int16_t.
  t->SetButtonGap(static_cast<int16_t>(std::min(txtField->text().toInt(), 32767)));
  t->SetBoldOnChecked(chkBold->isChecked());
  t->SetShowSeparators(chkShowSeparators->isChecked());
  t->SetAutoSize(chkAutoSize->isChecked());
  t->SetCaptionAlignment(std::max(0, cboAlignment->currentIndex()));
  t->SetDisabledText3D(chkDisabled->isChecked());
  t->SetEnabled(chkEnabled->isChecked());
}

}  // namespace tolvar
