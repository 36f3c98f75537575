// frmS123Save: the twelve values in hexadecimal or decimal, read and clamped at every keystroke,
// the key filter, the display setting, and the bytes a save writes.
#include "savestates/windows/frmS123Save.h"
#include "savestates/SavestateWindows.h"
#include "savestates/windows/SpinControl.h"
#include "tests/savestates/ui/SavestateTestSupport.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Each offset in the KGen layout is its Genecyst offset minus this shift; the tests write and
// check every byte through it so that one table of Genecyst offsets covers both layouts.
constexpr std::uint64_t kKGenShift = 0x3E0;

// Each test opens a fresh window over the fixture's single state file, so a case's window must be
// closed before the loop opens the next.
class S123SaveTest : public test::SavestateWindowTest {
 protected:
  // A state whose "Maximum Speed:" is 0x0600, rings 0x1234 and level 0x12.
  Bytes State(bool kgen) const {
    // Speed and rings are written high byte first: 0x11BD8 holds 0x06 and 0x11BD9 holds 0x00, so
    // the value read back is 0x0600, shown as "600" in hexadecimal or "1536" in decimal.
    Bytes state = test::MakeSavestate("init", kgen);
    const std::uint64_t shift = kgen ? kKGenShift : 0;
    state[0x11BD8 - shift] = 0x06;
    state[0x11BD9 - shift] = 0x00;
    state[0x12299 - shift] = 0x12;
    state[0x1229A - shift] = 0x34;
    state[0x12288 - shift] = 0x12;
    return state;
  }
  frmS123Save& OpenState(bool kgen = false) { return Open<frmS123Save>(State(kgen), kgen); }
  // Gathers every text box's text in item order, so it can be compared with the spin controls'
  // values one for one.
  static QStringList Texts(const frmS123Save& window) {
    QStringList texts;
    for (const QLineEdit* box : window.txtMisc) texts << box->text();
    return texts;
  }
};

TEST_F(S123SaveTest, ShowsEachValueInTheChosenBaseFromEitherLayout) {
  struct {
    bool kgen;
    const char* display;  // the stored setting; null: none
    const char* speed;
    const char* rings;
    const char* level;
  } const cases[] = {{false, nullptr, "600", "1234", "12"}, {false, "0", "600", "1234", "12"},
                     {false, "1", "1536", "4660", "18"},    {false, "yes", "600", "1234", "12"},
                     {true, nullptr, "600", "1234", "12"},  {true, "1", "1536", "4660", "18"}};
  for (const auto& c : cases) {
    if (c.display != nullptr)
      SaveSetting(QStringLiteral("S123Save"), QStringLiteral("Display"),
                  QString::fromLatin1(c.display));
    frmS123Save& window = OpenState(c.kgen);
    EXPECT_EQ(window.KGenLayout(), c.kgen);
    EXPECT_EQ(window.txtMisc[0]->text(), QLatin1String(c.speed)) << c.kgen;
    EXPECT_EQ(window.txtMisc[7]->text(), QLatin1String(c.rings));
    EXPECT_EQ(window.txtMisc[3]->text(), QLatin1String(c.level));
    // The spin control holds the number whatever the display: 0x0600 is 1536.
    EXPECT_EQ(window.vscMisc[0]->value(), 1536);
    EXPECT_EQ(window.optDisplay[1]->isChecked(), c.display != nullptr && c.display[0] == '1');
    // An empty status line means the state loaded without an error in either layout.
    EXPECT_TRUE(test::StatusText(main_).isEmpty()) << test::StatusText(main_).toStdString();
    window.close();
  }
}

TEST_F(S123SaveTest, EachKeystrokeIsFilteredReadAndClamped) {
  struct {
    int item;
    bool decimal;
    const char* keys;
    std::vector<std::string> shown;  // after each key
    int value;
  } const cases[] = {
      {3, true, "300", {"3", "30", "255"}, 255},
      {4, false, "1FF", {"1", "1F", "FF"}, 255},
      {7, false, "FFFF", {"F", "FF", "FFF", "FFFF"}, 65535},
      {7, true, "70000", {"7", "70", "700", "7000", "65535"}, 65535},
      {5, false, "ag-z1", {"a", "a", "a", "a", "a1"}, 0xA1},  // lower case stays, others dropped
      {5, true, "1a2 .", {"1", "1", "12", "12", "12"}, 12},
  };
  for (const auto& c : cases) {
    frmS123Save& window = OpenState();
    window.optDisplay[c.decimal ? 1 : 0]->click();
    QLineEdit* box = window.txtMisc[c.item];
    box->setFocus();
    // With the old text selected, the first key replaces it rather than adding to it.
    box->selectAll();
    std::vector<std::string> shown;
    for (const char key : std::string(c.keys)) {
      QTest::keyClick(box, key);
      shown.push_back(box->text().toStdString());
    }
    EXPECT_EQ(shown, c.shown) << c.keys;
    EXPECT_EQ(window.vscMisc[c.item]->value(), c.value) << c.keys;
    window.close();
  }
}

TEST_F(S123SaveTest, AnEmptiedBoxShowsZeroAtOnce) {
  frmS123Save& window = OpenState();
  QLineEdit* box = window.txtMisc[0];
  box->setFocus();
  box->selectAll();
  // Backspace over the whole selection empties the box; an empty box reads as zero and shows "0"
  // straight away.
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), QStringLiteral("0"));
  EXPECT_EQ(window.vscMisc[0]->value(), 0);
  // Text set directly, not typed, skips the key filter; it holds no digit, so it reads as zero and
  // shows "0" as well.
  box->setText(QStringLiteral("\u00E9t\u00E9"));  // pasted, around the key filter
  EXPECT_EQ(box->text(), QStringLiteral("0"));
}

TEST_F(S123SaveTest, TypedRingsAreSavedHighByteFirstAtTheirPlaceOnly) {
  for (const bool kgen : {false, true}) {
    frmS123Save& window = OpenState(kgen);
    const Bytes before = Saved();
    window.txtMisc[7]->selectAll();
    // Lower-case hexadecimal is accepted; 0xFFFF fits the rings' range, so nothing is clamped.
    QTest::keyClicks(window.txtMisc[7], QStringLiteral("ffff"));
    test::Press(window, QStringLiteral("Save"));
    Bytes expected = before;
    const std::uint64_t shift = kgen ? kKGenShift : 0;
    expected[0x12299 - shift] = 0xFF;
    expected[0x1229A - shift] = 0xFF;
    // Only the two rings bytes may differ from the file before the save, in either layout.
    EXPECT_EQ(Saved(), expected) << kgen;
    EXPECT_EQ(window.txtMisc[7]->text(), QStringLiteral("ffff")) << "shown again only on demand";
    window.close();
  }
}

TEST_F(S123SaveTest, SwitchingTheDisplayShowsEveryValueAgainAndIsRemembered) {
  frmS123Save& first = OpenState();
  first.txtMisc[4]->selectAll();
  // 0x1F is typed before the switch, so the decimal text built below must show it as 31.
  QTest::keyClicks(first.txtMisc[4], QStringLiteral("1f"));
  first.optDisplay[1]->click();
  QStringList decimal;
  for (const SpinControl* spin : first.vscMisc) decimal << QString::number(spin->value());
  // Switching the base rewrites every box from its spin control, not only the box that was edited.
  EXPECT_EQ(Texts(first), decimal);
  EXPECT_EQ(GetSetting(QStringLiteral("S123Save"), QStringLiteral("Display")), QStringLiteral("1"));

  // Another savestate opened later shows decimal as well.
  frmS123Save& second = OpenState(true);
  EXPECT_TRUE(second.optDisplay[1]->isChecked());
  EXPECT_EQ(second.txtMisc[0]->text(), QStringLiteral("1536"));

  // Back to hexadecimal from the keyboard: the arrow keys move between the option buttons.
  second.window()->activateWindow();
  // The arrow key reaches the option buttons only while their window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(second.window()));
  second.optDisplay[1]->setFocus();
  // Up on the second option button checks the first one, which switches the base back to
  // hexadecimal and stores "0".
  QTest::keyClick(second.optDisplay[1], Qt::Key_Up);
  EXPECT_TRUE(second.optDisplay[0]->isChecked());
  EXPECT_EQ(second.txtMisc[0]->text(), QStringLiteral("600"));
  EXPECT_EQ(GetSetting(QStringLiteral("S123Save"), QStringLiteral("Display")), QStringLiteral("0"));
  EXPECT_EQ(first.txtMisc[4]->text(), QStringLiteral("31")) << "each window keeps its base";
}

TEST_F(S123SaveTest, TheUpDownControlStepsWithinItsRangeByMouseAndKeyboard) {
  frmS123Save& window = OpenState();
  SpinControl* level = window.vscMisc[3];
  // The range follows each item's width: one byte for the level, two for the rings.
  EXPECT_EQ(level->maximum(), 255);
  EXPECT_EQ(window.vscMisc[7]->maximum(), 65535);
  // The level starts at 0x12, and the buttons step by one in the current base: up gives 13, and
  // down twice gives 11.
  level->UpButton()->click();
  EXPECT_EQ(window.txtMisc[3]->text(), QStringLiteral("13"));
  level->DownButton()->click();
  level->DownButton()->click();
  EXPECT_EQ(window.txtMisc[3]->text(), QStringLiteral("11"));
  // Up in the text box steps the spin control too, taking 0x11 back to 0x12.
  QTest::keyClick(window.txtMisc[3], Qt::Key_Up);  // from the text box
  EXPECT_EQ(level->value(), 0x12);
  level->setFocus();
  QTest::keyClick(level, Qt::Key_End);
  // End jumps to the maximum, 255 shown as FF; Up at the maximum stays at FF.
  EXPECT_EQ(window.txtMisc[3]->text(), QStringLiteral("FF"));
  QTest::keyClick(level, Qt::Key_Up);
  EXPECT_EQ(window.txtMisc[3]->text(), QStringLiteral("FF"));
  QTest::keyClick(level, Qt::Key_Down);
  EXPECT_EQ(window.txtMisc[3]->text(), QStringLiteral("FE"));
  test::Press(window, QStringLiteral("Save"));
  // Without KGen the level's byte sits at its Genecyst offset, unshifted.
  EXPECT_EQ(Saved()[0x12288], 0xFE);
}

TEST_F(S123SaveTest, AVanishedFileIsNeitherRecreatedNorSilentlyLost) {
  frmS123Save& window = OpenState();
  window.txtMisc[5]->selectAll();
  QTest::keyClicks(window.txtMisc[5], QStringLiteral("9"));
  // The file is deleted behind the window's back before it saves.
  ASSERT_EQ(std::remove(path_.c_str()), 0);
  test::Press(window, QStringLiteral("Save"));
  EXPECT_FALSE(std::filesystem::exists(path_));
  // The failed save reports exactly one message and puts an error on the status line.
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_TRUE(test::StatusText(main_).startsWith(QStringLiteral("Error: ")));
  EXPECT_EQ(window.txtMisc[5]->text(), QStringLiteral("9")) << "the edit stays in the window";
  test::Press(window, QStringLiteral("Open"));
  // Open on the missing file leaves the edited value in place instead of clearing it.
  EXPECT_EQ(window.txtMisc[5]->text(), QStringLiteral("9"));
}

TEST_F(S123SaveTest, ScreenshotsInBothDisplays) {
  frmS123Save& window = OpenState();
  window.resize(window.sizeHint());
  test::MaybeScreenshot(window, QStringLiteral("frmS123Save-hexadecimal"));
  window.optDisplay[1]->click();
  test::MaybeScreenshot(window, QStringLiteral("frmS123Save-decimal"));
  // In decimal the rings 0x1234 show as 4660.
  EXPECT_EQ(window.txtMisc[7]->text(), QStringLiteral("4660"));
}

}  // namespace
}  // namespace zelvane
