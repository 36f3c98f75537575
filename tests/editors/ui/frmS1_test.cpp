// The first game's window: its tabs, rows, lists and the title-card rule, through its widgets.
#include "editors/windows/frmS1.h"
#include "catalog/RomChecksum.h"
#include "common/Hex.h"
#include "fields/TextCodecs.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/KeyboardReach.h"
#include "tests/support/RomImages.h"
#include "ui/widgets/StatusBar.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace zelvane {
namespace {

// The shared fixture creates the window and a file named s1.bin for Load to fill.
class frmS1Test : public test::EditorWindowTest<frmS1> {
 protected:
  frmS1Test() : EditorWindowTest("s1.bin") {}
};

TEST_F(frmS1Test, StartsOnTheFirstOfTwoTabsWithTheInitialControls) {
  QTabBar* tabs = window_.TabStrip();
  EXPECT_EQ(tabs->objectName(), QStringLiteral("tabS1"));
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(test::ShownText(tabs->tabText(0)), QStringLiteral("Level Select Editing"));
  EXPECT_EQ(tabs->tabToolTip(0), QStringLiteral("Click here to edit the bonus stages."));
  EXPECT_EQ(test::ShownText(tabs->tabText(1)), QStringLiteral("Zone Title Cards"));
  ASSERT_EQ(window_.Frames().size(), 2);
  EXPECT_EQ(window_.Frames()[0]->objectName(), QStringLiteral("fraSonic1(0)"));
  EXPECT_TRUE(window_.Frames()[0]->isVisible());
  EXPECT_FALSE(window_.Frames()[1]->isVisible());

  // All 21 level-select rows are 24-character boxes in a font whose characters share one advance
  // width.
  for (int row = 0; row < 21; ++row) {
    auto* box = qobject_cast<QLineEdit*>(
        test::Control(window_, "txtLevelSelect(" + std::to_string(row) + ")"));
    ASSERT_NE(box, nullptr) << row;
    EXPECT_EQ(box->maxLength(), 24);
    EXPECT_TRUE(test::EqualAdvances(box->font())) << row;
  }
  EXPECT_EQ(test::Shown(Control("txtLevelSelect(20)")),
            QStringLiteral("Sound Select").leftJustified(24));
  // Row 20 is the sound-select row and has no zone list. The list above it offers 20 zones and
  // shows nothing until a file is loaded.
  EXPECT_EQ(Control("cboLevelSelect(20)"), nullptr) << "the sound-select row has no list";
  auto* list = qobject_cast<QComboBox*>(Control("cboLevelSelect(19)"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 20);
  EXPECT_EQ(list->itemText(0), QStringLiteral("GHZ1"));
  EXPECT_EQ(list->itemText(17), QStringLiteral("SBZ3"));
  EXPECT_EQ(list->itemText(19), QStringLiteral("SS"));
  EXPECT_EQ(list->property("Tag").toString(), QStringLiteral("38"));
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_TRUE(window_.chkShowTitleCards->isChecked());
  EXPECT_TRUE(window_.chkClearTitleCards->isChecked());
  EXPECT_TRUE(window_.chkClearTitleCards->isEnabled());
}

TEST_F(frmS1Test, TabClicksShowExactlyOneFrame) {
  QTabBar* tabs = window_.TabStrip();
  // Clicking the tab already shown, twice in a row, must still leave exactly one frame visible.
  for (const int tab : {1, 1, 0, 0, 1}) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    EXPECT_EQ(window_.Frames()[0]->isVisible(), tab == 0) << tab;
    EXPECT_EQ(window_.Frames()[1]->isVisible(), tab == 1) << tab;
  }
}

TEST_F(frmS1Test, TitleCardClicksFollowTheRule) {
  // These two changed bytes make the file load with both title-card boxes unchecked and the clear
  // box disabled.
  Load([] {
    Bytes rom = test::MakeSonic1Rom();
    rom[0x3910] = 0x10;
    rom[0x3914] = 0xD1;
    return rom;
  }());
  EXPECT_FALSE(window_.chkShowTitleCards->isChecked());
  EXPECT_FALSE(window_.chkClearTitleCards->isChecked());
  EXPECT_FALSE(window_.chkClearTitleCards->isEnabled());

  window_.TabStrip()->setCurrentIndex(1);
  window_.chkShowTitleCards->setFocus();
  // Checking Show only enables Clear. Unchecking Show again both checks and disables Clear.
  QTest::keyClick(window_.chkShowTitleCards, Qt::Key_Space);
  EXPECT_TRUE(window_.chkClearTitleCards->isEnabled());
  EXPECT_FALSE(window_.chkClearTitleCards->isChecked()) << "enabling keeps the check mark";
  QTest::keyClick(window_.chkShowTitleCards, Qt::Key_Space);
  EXPECT_TRUE(window_.chkClearTitleCards->isChecked());
  EXPECT_FALSE(window_.chkClearTitleCards->isEnabled());
}

TEST_F(frmS1Test, KeyboardShortcutsDoWhatTheirKeysDo) {
  Load(test::MakeSonic1Rom());
  auto* box = qobject_cast<QLineEdit*>(Control("txtLevelSelect(2)"));
  box->setFocus();
  box->selectAll();
  // Typing replaces the selected row 2. Ctrl+S writes it at 0x35A2 + 2 * 24 = 0x35D2, one byte per
  // letter.
  QTest::keyClicks(box, QStringLiteral("marble"));
  QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
  const Bytes saved = test::ReadFile(path_.toStdString());
  EXPECT_EQ(Bytes(saved.begin() + 0x35D2, saved.begin() + 0x35D8),
            (Bytes{0x1D, 0x11, 0x22, 0x12, 0x1C, 0x15}));
  EXPECT_EQ(box->text(), QStringLiteral("marble").leftJustified(24))
      << "the box shows the padded text";

  QTest::keyClicks(box, QStringLiteral("X"));
  // F5 reloads from the file, dropping the unsaved X. The box then shows the saved codes read back
  // in upper case.
  QTest::keyClick(box, Qt::Key_F5);
  EXPECT_EQ(box->text(), QStringLiteral("MARBLE").leftJustified(24));

  // Ctrl+W closes the window without writing the pending X.
  QTest::keyClick(box, Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(test::ReadFile(path_.toStdString()), saved);
}

TEST_F(frmS1Test, SaveSaysWhenTheHeaderChecksumNoLongerMatches) {
  Bytes rom = test::MakeSonic1Rom();
  // The header checksum word sits at 0x18E, high byte first. It is set to the computed value so
  // the first save finds no mismatch.
  rom[0x338] = 0x60;  // the fixed patch is already there: an unedited save changes nothing
  rom[0x339] = 0x04;
  RomChecksum sum;
  ASSERT_TRUE(ChecksumOfImage(rom, sum).ok());
  rom[0x18E] = static_cast<std::uint8_t>(sum.computed >> 8);
  rom[0x18F] = static_cast<std::uint8_t>(sum.computed & 0xFF);
  Load(rom);
  window_.SaveFile();
  EXPECT_TRUE(test::StatusText(main_).isEmpty()) << test::StatusText(main_).toStdString();

  // Any edit changes the contents but not the stored word, so the second save must report stored
  // and computed values as four hex digits.
  qobject_cast<QLineEdit*>(Control("txtLevelSelect(0)"))->setText(QStringLiteral("NEW"));
  window_.SaveFile();
  RomChecksum after;
  ASSERT_TRUE(ReadRomChecksum(path_.toStdString(), after).ok());
  ASSERT_FALSE(after.ok());
  EXPECT_TRUE(test::StatusText(main_).contains(
      QStringLiteral("checksum no longer matches its contents (stored %1, computed %2)")
          .arg(QString::fromStdString(HexDigits(after.stored, 4)),
               QString::fromStdString(HexDigits(after.computed, 4)))))
      << test::StatusText(main_).toStdString();
  EXPECT_TRUE(host_.messages.empty()) << "a save shows no message box";
}

TEST_F(frmS1Test, FixNowAfterAMismatchedSaveMendsTheChecksumInPlace) {
  // The offer goes to the main window's status bar, which the fake main window lacks.
  auto* status = new StatusBar;
  main_.setStatusBar(status);
  status->show();
  Load(test::MakeSonic1Rom());
  qobject_cast<QLineEdit*>(Control("txtLevelSelect(0)"))->setText(QStringLiteral("NEW"));
  window_.SaveFile();
  RomChecksum before;
  ASSERT_TRUE(ReadRomChecksum(path_.toStdString(), before).ok());
  ASSERT_FALSE(before.ok());
  QPushButton* fix = status->ActionButton();
  ASSERT_TRUE(fix->isVisible());
  EXPECT_EQ(fix->text().remove(QLatin1Char('&')), QStringLiteral("Fix now"));
  EXPECT_EQ(fix->accessibleName(), QStringLiteral("Fix now"));

  // Read-only files are refused like every in-place write.
  const Bytes saved = test::ReadFile(path_.toStdString());
  // With only owner read permission, the fix must fail without touching the file and must hide its
  // button.
  std::filesystem::permissions(path_.toStdString(), std::filesystem::perms::owner_read);
  fix->click();
  EXPECT_EQ(test::StatusText(main_), QStringLiteral("Error: cannot write ") + path_ +
                                         QStringLiteral(": the file is read-only"));
  EXPECT_EQ(test::ReadFile(path_.toStdString()), saved);
  EXPECT_FALSE(fix->isVisible()) << "the offer goes with the text it followed";

  std::filesystem::permissions(path_.toStdString(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  // Saving again reports the mismatch again, which brings the Fix now button back.
  window_.SaveFile();  // nothing changed, but the save reports the mismatch again
  ASSERT_TRUE(fix->isVisible());
  fix->click();
  EXPECT_EQ(test::StatusText(main_),
            QStringLiteral("Header checksum fixed: wrote %1 over %2 at 0x18E.")
                .arg(QString::fromStdString(HexDigits(before.computed, 4)),
                     QString::fromStdString(HexDigits(before.stored, 4))));
  RomChecksum after;
  ASSERT_TRUE(ReadRomChecksum(path_.toStdString(), after).ok());
  EXPECT_TRUE(after.ok());
  Bytes expected = saved;
  // The fix writes the computed word high byte first at 0x18E and 0x18F. Every other byte stays as
  // saved.
  expected[0x18E] = static_cast<std::uint8_t>(before.computed >> 8);
  expected[0x18F] = static_cast<std::uint8_t>(before.computed & 0xFF);
  EXPECT_EQ(test::ReadFile(path_.toStdString()), expected) << "only the word at 0x18E changes";
  EXPECT_FALSE(fix->isVisible());
}

TEST_F(frmS1Test, TabbingToARowBelowScrollsItIntoView) {
  Load(test::MakeSonic1Rom());
  // The window opens showing every row when there is room; made small, it has rows below.
  window_.parentWidget()->resize(460, 360);
  QCoreApplication::processEvents();
  auto* bar = window_.findChild<QScrollBar*>(QStringLiteral("vscLevelSelect"));
  ASSERT_NE(bar, nullptr);
  EXPECT_GT(bar->maximum(), 0) << "the last row needs scrolling";
  QWidget* last = Control("txtLevelSelect(20)");
  // Focusing the last row scrolls the row area up by the bar's value. Setting the bar back to 0
  // puts it at the top again.
  last->setFocus();
  EXPECT_EQ(window_.findChild<QWidget*>(QStringLiteral("picLevelSelect"))->y(), -bar->value());
  EXPECT_GT(bar->value(), 0);
  bar->setValue(0);
  EXPECT_EQ(window_.findChild<QWidget*>(QStringLiteral("picLevelSelect"))->y(), 0);
}

TEST_F(frmS1Test, ToolbarHasTheThreeEditorKeys) {
  ASSERT_NE(window_.tlbToolbar, nullptr);
  tolvar::_asxToolbar& bar = *window_.tlbToolbar->Toolbar();
  ASSERT_EQ(bar.ButtonCount(), 3);
  const std::tuple<const char*, const char*, const char*> rows[] = {
      {"Save", "", "Save the changes to the ROM file."},
      {"Open", "", "Restores the ROM from the file, eliminating all changes."},
      {"Exit", "Close", "Closes this window and eliminates all changes."},
  };
  // Toolbar buttons are counted from 1, so row i describes button i + 1.
  for (int i = 0; i < 3; ++i) {
    const auto& [key, caption, tip] = rows[i];
    EXPECT_EQ(bar.ButtonKey(i + 1), QLatin1String(key));
    EXPECT_EQ(bar.ButtonCaption(i + 1), QLatin1String(caption));
    EXPECT_EQ(bar.ButtonToolTipText(i + 1), QLatin1String(tip));
  }
  EXPECT_GT(window_.tlbToolbar->Widget()->height(), 16) << "the buttons have room";
  EXPECT_TRUE(window_.tlbToolbar->Widget()->isVisible());
}

TEST_F(frmS1Test, ShowsReadableTextsOnBothTabs) {
  Bytes rom = test::MakeSonic1Rom();
  for (int row = 0; row < 21; ++row) {
    // Row 4 gives zone 4 / 3 + 1 = 2 and stage 4 % 3 + 1 = 2, so "ZONE 2  STAGE 2". Each text is
    // padded to 24 characters and encoded at 0x35A2 + 24 * row.
    const std::string text = row == 20 ? "SOUND SELECT"
                                       : "ZONE " + std::to_string(row / 3 + 1) + "  STAGE " +
                                             std::to_string(row % 3 + 1);
    const Bytes codes = EncodeText1(PadText(text, 24));
    std::copy(codes.begin(), codes.end(), rom.begin() + 0x35A2 + 24 * row);
  }
  Load(rom);
  EXPECT_EQ(test::Shown(Control("txtLevelSelect(4)")),
            QStringLiteral("ZONE 2  STAGE 2").leftJustified(24));
  QWidget& frame = *window_.parentWidget();
  frame.resize(460, 460);
  test::MaybeScreenshot(frame, QStringLiteral("frmS1-level-select"));
  window_.TabStrip()->setCurrentIndex(1);
  test::MaybeScreenshot(frame, QStringLiteral("frmS1-title-cards"));
}

}  // namespace
}  // namespace zelvane
