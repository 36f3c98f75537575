// The number converter converts as the user types and lets only the method's digits in.
#include "tests/support/KeyboardReach.h"
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "utilities/windows/frmHexConvert.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace zelvane::test {
namespace {

class HexConvert : public UtilityWindowTest {
 protected:
  // Keys are typed one by one, so each goes through the box's key filtering.
  void Type(const char* keys) { QTest::keyClicks(window->txtValue, QLatin1String(keys)); }
  // The window opens in the fixture's initializer, before each test body.
  frmHexConvert* window = Press<frmHexConvert>("HexConvert");
};

TEST_F(HexConvert, OpensInHexToDecimalWithItsTexts) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Hex Converter"));
  EXPECT_EQ(window->fraConvert[0]->title().remove(QLatin1Char('&')),
            QStringLiteral("Enter value to convert"));
  EXPECT_EQ(ShownText(window->fraConvert[1]->title()), QStringLiteral("Conversion Method"));
  EXPECT_EQ(ShownText(window->fraConvert[2]->title()), QStringLiteral("Converted Value"));
  EXPECT_EQ(window->optConvert[0]->text().remove(QLatin1Char('&')),
            QStringLiteral("Decimal -> Hex"));
  EXPECT_EQ(window->optConvert[1]->text().remove(QLatin1Char('&')),
            QStringLiteral("Hex -> Decimal"));
  EXPECT_TRUE(window->optConvert[1]->isChecked());
  EXPECT_TRUE(test::EqualAdvances(window->txtValue->font()));
  EXPECT_TRUE(window->lblDescription->text().startsWith(QStringLiteral("When hacking into ROMs")));
  // A second press gives a new window rather than raising this one.
  EXPECT_NE(Press<frmHexConvert>("HexConvert"), window) << "each press opens another";
}

TEST_F(HexConvert, ConvertsOnEveryChangeAndOptionClick) {
  // Decimal -> Hex: "255" gives "FF".
  window->optConvert[0]->click();
  Type("255");
  EXPECT_EQ(window->txtConverted->text(), QStringLiteral("FF"));
  window->optConvert[1]->click();
  // Switching method rereads the same text "255" as hex: 2×256 + 5×16 + 5 = 597.
  EXPECT_EQ(window->txtConverted->text(), QStringLiteral("597"));
  window->txtValue->clear();
  // Clearing the box leaves the last result in place.
  EXPECT_EQ(window->txtConverted->text(), QStringLiteral("597")) << "the last result stays";
  Type("ffffffff");
  EXPECT_EQ(window->txtConverted->text(), QStringLiteral("4294967295"));
  EXPECT_EQ(window->txtValue->text(), QStringLiteral("ffffffff")) << "letters keep their case";
  // "ffffffff" is the longest input taken, so the ninth digit is dropped and both boxes stay as
  // they were.
  Type("0");
  EXPECT_EQ(window->txtConverted->text(), QStringLiteral("4294967295")) << "nine digits";
  // `setText` converts too: hex 8000 is 32768.
  window->txtValue->setText(QStringLiteral("8000"));
  EXPECT_EQ(window->txtConverted->text(), QStringLiteral("32768"));
}

TEST_F(HexConvert, DropsKeysTheMethodDoesNotTake) {
  // The window opens in Hex -> Decimal, where "g" is not a digit and is dropped.
  Type("1g");
  EXPECT_EQ(window->txtValue->text(), QStringLiteral("1"));
  window->optConvert[0]->click();
  window->txtValue->clear();
  // In Decimal -> Hex the "A" is dropped, so "23" converts to hex 17.
  Type("2A3");
  EXPECT_EQ(window->txtValue->text(), QStringLiteral("23"));
  EXPECT_EQ(window->txtConverted->text(), QStringLiteral("17"));
  // Deleting a digit converts again, so "2" shows "2".
  QTest::keyClick(window->txtValue, Qt::Key_Backspace);
  EXPECT_EQ(window->txtValue->text(), QStringLiteral("2"));
  EXPECT_EQ(window->txtConverted->text(), QStringLiteral("2"));
}

}  // namespace
}  // namespace zelvane::test
