/*
 * Builds a window of three framed rows: the value typed, the conversion method and the result,
 * which is recomputed on every change to the value. Each method index pairs a radio button in
 * optConvert with a validator in validators_. UseMethod checks the button, installs its validator
 * and converts again. Convert reads the direction from optConvert[0], so the captions, patterns
 * and buttons must stay in the same index order: 0 for decimal to hex, 1 for hex to decimal.
 */
#include "utilities/windows/frmHexConvert.h"

#include "utilities/core/NumberConvert.h"
#include "utilities/windows/ToolWindow.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zelvane {
namespace {

const char* const kCaption = "Hex Converter";
const char* const kFrames[] = {"Enter &value to convert", "Conversion &Method", "&Converted Value"};
const char* const kMethods[] = {"&Decimal -> Hex", "&Hex -> Decimal"};
const char* const kDescription =
    "When hacking into ROMs, you almost always need hexadecimal numbers. If for some reason you "
    "have decimal addresses or values, you can use this utility to convert them into hex. Or if "
    "you need a decimal address, you can convert them into decimal.";
// The keys each method lets through; pasted text is held to the same.
const char* const kAccepted[] = {"[0-9]*", "[0-9A-Fa-f]*"};

// Wraps one widget in a titled group box; adding it to the box's layout reparents it to the box.
QGroupBox* Frame(const char* title, QWidget* content) {
  auto* frame = new QGroupBox(QString::fromLatin1(title));
  auto* row = new QHBoxLayout(frame);
  row->addWidget(content);
  return frame;
}

}  // namespace

frmHexConvert::frmHexConvert(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QString::fromLatin1(kCaption));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  txtValue = new QLineEdit(this);
  txtValue->setFont(fixed);
  for (int i = 0; i < 2; ++i) {
    // Both validators are children of txtValue, so the one not installed stays alive until its
    // method is chosen again.
    validators_[i] = new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(kAccepted[i])), txtValue);
  }
  txtConverted = new QLineEdit(this);
  txtConverted->setFont(fixed);
  // The result box is read-only and is written only by Convert.
  txtConverted->setReadOnly(true);
  auto* methods = new QWidget(this);
  auto* methodRow = new QHBoxLayout(methods);
  methodRow->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 2; ++i) {
    optConvert[i] = new QRadioButton(QString::fromLatin1(kMethods[i]), methods);
    methodRow->addWidget(optConvert[i]);
    // clicked fires only for a choice the user makes, so it is not raised for the button being
    // switched off.
    connect(optConvert[i], &QRadioButton::clicked, this, [this, i] { UseMethod(i); });
  }
  fraConvert = {Frame(kFrames[0], txtValue), Frame(kFrames[1], methods),
                Frame(kFrames[2], txtConverted)};
  auto* layout = new QVBoxLayout(this);
  for (QGroupBox* frame : fraConvert) layout->addWidget(frame);
  lblDescription = MakeDescription(QString::fromLatin1(kDescription));
  layout->addWidget(lblDescription, 1);
  connect(txtValue, &QLineEdit::textChanged, this, &frmHexConvert::Convert);
  // setChecked does not emit clicked, so UseMethod is called directly to install the hex validator
  // and fill the result at start.
  optConvert[1]->setChecked(true);
  UseMethod(1);
  FixWidgetSize(*this, 380);
}

void frmHexConvert::UseMethod(int index) {
  optConvert[index]->setChecked(true);
  // The text already typed is converted again, so the result follows the new direction.
  txtValue->setValidator(validators_[index]);
  Convert();
}

void frmHexConvert::Convert() {
  const std::string value = txtValue->text().toStdString();
  // Only a checked optConvert[0] means decimal to hex; any other state converts from hex.
  const auto result = optConvert[0]->isChecked() ? DecimalToHex(value) : HexToDecimal(value);
  if (result) txtConverted->setText(QString::fromStdString(*result));
}

}  // namespace zelvane
