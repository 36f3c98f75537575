// The second game beta's window: one tab of 27 texts and 25 level lists, through its widgets.
#include "editors/windows/frmS2Beta.h"

#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/KeyboardReach.h"
#include "tests/support/RomImages.h"

#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// The fixture hands "beta.bin" to the shared editor-window base, which supplies window_, Control,
// Load, Saved and path_ to these tests.
class frmS2BetaTest : public test::EditorWindowTest<frmS2Beta> {
 protected:
  frmS2BetaTest() : EditorWindowTest("beta.bin") {}
};

TEST_F(frmS2BetaTest, OneTabOf27TextsAnd25Lists) {
  QTabBar* tabs = window_.TabStrip();
  EXPECT_EQ(tabs->objectName(), QStringLiteral("tabSonic2B"));
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(test::ShownText(tabs->tabText(0)), QStringLiteral("Level Select Editing"));
  EXPECT_EQ(tabs->tabToolTip(0), QStringLiteral("Click here to edit the bonus stages."));
  EXPECT_EQ(window_.Frames()[0]->objectName(), QStringLiteral("fraSonic2B(0)"));
  // All 27 rows have a text box limited to 27 characters and empty before any load. Only rows 0 to
  // 24 also have a level list, so rows 25 and 26 skip the list checks through the continue.
  for (int row = 0; row < 27; ++row) {
    auto* box = qobject_cast<QLineEdit*>(Control("txtLevelSelect(" + std::to_string(row) + ")"));
    ASSERT_NE(box, nullptr) << row;
    EXPECT_EQ(box->maxLength(), 27);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(test::EqualAdvances(box->font()));
    auto* list = qobject_cast<QComboBox*>(Control("cboLevelSelect(" + std::to_string(row) + ")"));
    EXPECT_EQ(list != nullptr, row < 25) << row;
    if (list == nullptr) continue;
    EXPECT_EQ(list->count(), 25);
    EXPECT_EQ(list->currentIndex(), -1);
    // Each list's Tag is twice its row number. For example, row 3 carries "6".
    EXPECT_EQ(list->property("Tag").toString(), QString::number(2 * row));
  }
  // The 25 items of any list run from index 0 to 24. The checks sample the first item, index 21
  // and the last item.
  auto* list = qobject_cast<QComboBox*>(Control("cboLevelSelect(0)"));
  EXPECT_EQ(list->itemText(0), QStringLiteral("GHZ0"));
  EXPECT_EQ(list->itemText(21), QStringLiteral("NGHZ0"));
  EXPECT_EQ(list->itemText(24), QStringLiteral("DEZ1"));
}

TEST_F(frmS2BetaTest, ChoosingALevelFromTheKeyboardSavesItsZoneAndAct) {
  const Bytes rom = test::MakeSonic2BetaRom();
  Load(rom);
  // A loaded text is padded with spaces to the box's full 27 characters.
  EXPECT_EQ(test::Shown(Control("txtLevelSelect(26)")),
            QStringLiteral("LEVEL 26").leftJustified(27));
  EXPECT_EQ(test::Shown(Control("cboLevelSelect(1)")), QStringLiteral("HTZ0"));
  auto* list = qobject_cast<QComboBox*>(Control("cboLevelSelect(3)"));
  list->setFocus();
  // End jumps to the last item, index 24. Ctrl+S then saves through the keyboard alone.
  QTest::keyClick(list, Qt::Key_End);
  EXPECT_EQ(list->currentText(), QStringLiteral("DEZ1"));
  QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
  // Choosing DEZ1 in list 3 may change only these two bytes, the zone followed by the act. Every
  // other byte of the file must match the image that was loaded.
  Bytes expected = rom;
  expected[0x3ADA] = 0x10;
  expected[0x3ADB] = 0x01;
  EXPECT_EQ(test::ReadFile(path_.toStdString()), expected) << "0x3B06 and the texts stay";

  auto* bar = window_.findChild<QScrollBar*>(QStringLiteral("vscLevelSelect"));
  // Row 26 sits below the visible area, so giving it focus must move the scroll bar off zero.
  Control("txtLevelSelect(26)")->setFocus();
  EXPECT_GT(bar->value(), 0) << "the last row scrolls into view";

  // The parent frame is resized and scrolled back to the top so the screenshot shows the first
  // rows at a fixed size.
  QWidget& frame = *window_.parentWidget();
  frame.resize(520, 460);
  bar->setValue(0);
  test::MaybeScreenshot(frame, QStringLiteral("frmS2Beta-level-select"));
}

}  // namespace
}  // namespace zelvane
