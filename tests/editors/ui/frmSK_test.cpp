// The Sonic & Knuckles window: the cleaner, the music lists, and on a combined image the key
// that opens the third game's editor on the same file.
#include "editors/windows/frmSK.h"
#include "editors/EditorWindows.h"
#include "editors/core/Sonic3Layout.h"
#include "editors/windows/frmS3.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/KeyboardReach.h"
#include "tests/support/RomImages.h"
#include "ui/WindowRegistry.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

namespace zelvane {
namespace {

// Each test gets a fresh fixture. Members are built in declaration order, so folder_ exists before
// the constructor derives path_ from it; moving path_ above folder_ would read an unbuilt folder.
class frmSKTest : public ::testing::Test {
 protected:
  // The registry is emptied and refilled before anything opens, so RomEditorFor sees exactly the
  // editors RegisterEditorWindows adds. The main window is shown so that isVisible checks on child
  // windows can come out true.
  frmSKTest() : path_(QString::fromStdString(folder_.Path("sk.bin"))) {
    ClearWindowRegistry();
    RegisterEditorWindows();
    main_.resize(900, 700);
    main_.show();
  }
  // Clearing again on teardown keeps this fixture's registrations from reaching the next test.
  ~frmSKTest() override { ClearWindowRegistry(); }
  // Opens the file in the editor registered for ROM type `code`, as the main window does.
  QWidget& OpenAs(const char* code, const Bytes& rom) {
    // The image goes to disk before the editor opens, because the editor loads from path_. Every
    // call reuses the same path, so each Open overwrites the previous file.
    test::WriteFile(path_.toStdString(), rom);
    const EditorEntry* entry = RomEditorFor(QLatin1String(code));
    IEditorWindow* editor = entry == nullptr
                                ? nullptr
                                : main_.OpenEditor(*entry, path_, QStringLiteral("sk.bin"), false);
    // A code with no registered entry and an entry that fails to open both end here. The test then
    // fails naming the code instead of dereferencing null.
    if (editor == nullptr) throw std::runtime_error(std::string("no editor opened for ") + code);
    return *editor->Widget();
  }
  // This throws when the code opens an editor of another class, as "S3" opens a frmS3.
  frmSK& Open(const Bytes& rom, const char* code = "SK") {
    auto* window = qobject_cast<frmSK*>(&OpenAs(code, rom));
    if (window == nullptr) throw std::runtime_error(std::string("no frmSK for ") + code);
    return *window;
  }
  // This reads the file from disk, so checks see only what was really written, not what the window
  // holds in memory.
  Bytes File() const { return test::ReadFile(path_.toStdString()); }
  static QColor Colour(QLabel* label) { return label->palette().color(QPalette::WindowText); }
  // The toolbar keeps the "Three" button on every image and changes only its visibility.
  static bool ThreeShown(frmSK& window) {
    return window.tlbToolbar->Toolbar()->ButtonVisible(QStringLiteral("Three"));
  }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::TempFolder folder_;
  test::FakeMainWindow main_;
  QString path_;
};

// With four buttons, index 4 gives the last caption, so the toolbar counts buttons from 1.
TEST_F(frmSKTest, OpensWithThreeTabsAndTheKnucklesTexts) {
  frmSK& window = Open(test::MakeKnucklesRom());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Sonic K ROM Hacking - sk.bin"));
  QTabBar* tabs = window.TabStrip();
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(test::ShownText(tabs->tabText(0)), QStringLiteral("Lock-On ROM Cleaner"));
  EXPECT_EQ(tabs->tabToolTip(0),
            QStringLiteral("Click here to clean the ROM to enable the lock-on feature."));
  EXPECT_EQ(test::ShownText(tabs->tabText(1)), QStringLiteral("Level Select Editing"));
  EXPECT_EQ(test::ShownText(tabs->tabText(2)), QStringLiteral("Level Playlist"));
  EXPECT_EQ(window.lblSKClean->text(), QStringLiteral("This Sonic & Knuckles ROM is:"));
  EXPECT_EQ(test::ShownText(window.cmdClean->text()),
            QStringLiteral("Click here to clean the ROM."));
  EXPECT_FALSE(ThreeShown(window));
  tolvar::_asxToolbar& bar = *window.tlbToolbar->Toolbar();
  ASSERT_EQ(bar.ButtonCount(), 4);
  EXPECT_EQ(bar.ButtonCaption(4), QStringLiteral("3"));
  EXPECT_EQ(bar.ButtonToolTipText(4), QStringLiteral("Modify the Sonic 3 portion of the ROM."));

  EXPECT_EQ(test::Shown(test::Control(window, "txtLevelSelect(13)")),
            QStringLiteral("THE DOOMSDAY"));
  EXPECT_EQ(test::Control(window, "txtLevelSelect(0)")->property("Tag").toString(),
            QStringLiteral("80E7"));
  // Each zone list offers all 256 byte values as two uppercase hex digits. Its Tag is the decimal
  // offset of its byte in the music table, so cbo1PZones(8) shows byte 10.
  auto* icecap = qobject_cast<QComboBox*>(test::Control(window, "cbo1PZones(8)"));
  ASSERT_NE(icecap, nullptr);
  ASSERT_EQ(icecap->count(), 256);
  EXPECT_EQ(icecap->itemText(0x2F), QStringLiteral("2F"));
  EXPECT_EQ(icecap->property("Tag").toString(), QStringLiteral("10"));
  EXPECT_EQ(icecap->currentText(), QStringLiteral("0B")) << "byte 10 holds 0x0B";
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbl1PZones(10)"))->text(),
            QStringLiteral("Lava Reef Act 2 / Hidden Palace:"));
  EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("cbo1PZones(19)"))->placeholderText(),
            QStringLiteral("Act 2/Hidden Palace"));
}

// Each case opens a new window over the same path with an image built clean or dirty. A clean
// image shows green CLEAN and hides the button; a dirty one shows red DIRTY and keeps it.
TEST_F(frmSKTest, LockOnBytesShowCleanOrDirty) {
  struct Case {
    bool clean;
    const char* text;
    QColor colour;
  };
  const Case cases[] = {{true, "CLEAN", QColor(0, 255, 0)}, {false, "DIRTY", QColor(255, 0, 0)}};
  for (const Case& c : cases) {
    frmSK& window = Open(test::MakeKnucklesRom(c.clean));
    EXPECT_EQ(window.lblCleanDirty->text(), QLatin1String(c.text));
    EXPECT_EQ(Colour(window.lblCleanDirty), c.colour);
    EXPECT_EQ(window.cmdClean->isVisible(), !c.clean);
  }
}

TEST_F(frmSKTest, CleaningAsksThenWritesExactlyTwoBytes) {
  frmSK& window = Open(test::MakeKnucklesRom());
  const Bytes original = File();
  // An unsaved edit on another tab shows that cleaning writes only its own two bytes and not the
  // whole form.
  qobject_cast<QLineEdit*>(test::Control(window, "txtLevelSelect(0)"))
      ->setText(QStringLiteral("UNSAVED"));
  // Answers are queued before the click because the fake host replays them when the question
  // appears. No must leave the file and the button as they were.
  host_.messageAnswers.push_back(MessageAnswer::No);
  QTest::mouseClick(window.cmdClean, Qt::LeftButton);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, QStringLiteral("ROM Cleaning"));
  EXPECT_EQ(host_.messages[0].text,
            QStringLiteral("Note: The ROM cleaning procedure immediately saves\nthe changes to "
                           "the ROM. Do you want to proceed?"));
  EXPECT_EQ(host_.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(host_.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(File(), original);
  EXPECT_TRUE(window.cmdClean->isVisible());

  host_.messageAnswers.push_back(MessageAnswer::Yes);
  // The second attempt uses Space on the focused button, so cleaning is reachable from the
  // keyboard as well as the mouse.
  window.cmdClean->setFocus();
  QTest::keyClick(window.cmdClean, Qt::Key_Space);
  // Only these two offsets may differ from the loaded file.
  Bytes expected = original;
  expected[0x3B5] = 0x02;
  expected[0x433] = 0x2C;
  EXPECT_EQ(File(), expected);
  EXPECT_EQ(window.lblCleanDirty->text(), QStringLiteral("CLEANED"));
  EXPECT_EQ(Colour(window.lblCleanDirty), QColor(0, 255, 0));
  EXPECT_FALSE(window.cmdClean->isVisible());
  EXPECT_EQ(test::StatusText(main_), QStringLiteral("The Sonic & Knuckles ROM has been cleaned."));
  EXPECT_EQ(test::Shown(test::Control(window, "txtLevelSelect(0)")), QStringLiteral("UNSAVED"))
      << "the other tabs' edits stay unsaved";
  // Reloading from disk shows CLEAN rather than CLEANED, so CLEANED appears only straight after a
  // clean in this window.
  test::Press(window, QStringLiteral("Open"));
  EXPECT_EQ(window.lblCleanDirty->text(), QStringLiteral("CLEAN"));
}

// The file is made read-only after it has loaded, so the load succeeds and only the write fails.
TEST_F(frmSKTest, CleaningThatCannotWriteSaysSoAndShowsTheLoadedStateAgain) {
  frmSK& window = Open(test::MakeKnucklesRom());
  const Bytes original = File();
  ASSERT_EQ(::chmod(path_.toLocal8Bit().constData(), 0444), 0);
  host_.messageAnswers.push_back(MessageAnswer::Yes);
  window.cmdClean->click();
  EXPECT_EQ(File(), original);
  EXPECT_EQ(window.lblCleanDirty->text(), QStringLiteral("DIRTY"));
  EXPECT_EQ(Colour(window.lblCleanDirty), QColor(255, 0, 0));
  EXPECT_TRUE(window.cmdClean->isVisible());
  EXPECT_TRUE(test::StatusText(main_).startsWith(QStringLiteral("Error: ")))
      << test::StatusText(main_).toStdString();
  // The first message is the Yes/No question and the second is the write error.
  ASSERT_EQ(host_.messages.size(), 2u);
  EXPECT_TRUE(host_.messages[1].text.contains(QStringLiteral("read-only")));
}

// The table starts at 0x5F82 and is 26 bytes long. Setting byte 14 to 0x2F must show in
// cbo1PZones(12), whose Tag points at byte 14.
TEST_F(frmSKTest, MusicListsWriteTheirTableBytes) {
  Bytes rom = test::MakeKnucklesRom();
  rom[0x5F82 + 14] = 0x2F;
  frmSK& window = Open(rom);
  EXPECT_EQ(test::Shown(test::Control(window, "cbo1PZones(12)")), QStringLiteral("2F"));
  auto* icecap = qobject_cast<QComboBox*>(test::Control(window, "cbo1PZones(8)"));
  icecap->setCurrentIndex(icecap->findText(QStringLiteral("0A")));
  test::Press(window, QStringLiteral("Save"));
  Bytes expected = rom;
  // cbo1PZones(8) has Tag 10, so its byte is 0x5F82 + 10 = 0x5F8C. Comparing the whole table
  // proves no other entry was written.
  expected[0x5F8C] = 0x0A;
  const Bytes saved = File();
  EXPECT_EQ(Bytes(saved.begin() + 0x5F82, saved.begin() + 0x5F82 + 26),
            Bytes(expected.begin() + 0x5F82, expected.begin() + 0x5F82 + 26));
}

TEST_F(frmSKTest, ThreeOnACombinedImageOpensTheThirdGameEditorOnTheSameFile) {
  frmSK& window = Open(test::MakeCombinedRom(), "S3K");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Sonic 3K ROM Hacking - sk.bin"));
  EXPECT_EQ(window.lblSKClean->text(), QStringLiteral("This Sonic 3 & Knuckles ROM is:"));
  EXPECT_TRUE(ThreeShown(window));
  EXPECT_EQ(test::Shown(test::Control(window, "txtLevelSelect(0)")), QStringLiteral("ANGEL ISLAND"))
      << "the same offsets as a lone image";
  // Each press opens a separate window. In creation order, entry 0 is this frmSK and entries 1 and
  // 2 are the two third-game editors.
  test::Press(window, QStringLiteral("Three"));
  test::Press(window, QStringLiteral("Three"));
  const auto children = main_.Workspace()->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(children.size(), 3) << "every press opens one more";
  for (int i = 1; i <= 2; ++i) {
    auto* three = qobject_cast<frmS3*>(children[i]->widget());
    ASSERT_NE(three, nullptr);
    EXPECT_TRUE(three->CombinedRom());
    EXPECT_EQ(three->windowTitle(), window.windowTitle());
    EXPECT_EQ(three->FilePath(), path_);
    EXPECT_EQ(three->Grid(1)->Codes(), test::SphereLayout(1));
    // On a combined image the third game's fields sit past kSonic3CombinedBase, not at their
    // lone-image offsets.
    EXPECT_EQ(three->Model().Layout().fields[0].offset, kSonic3CombinedBase + 0x6A0E0);
  }
  EXPECT_TRUE(window.isVisible());
  // An empty status line means opening the extra editors reported no error.
  EXPECT_TRUE(test::StatusText(main_).isEmpty()) << test::StatusText(main_).toStdString();
}

TEST_F(frmSKTest, EveryLaterGameCodeOpensInItsEditor) {
  struct Case {
    const char* code;
    Bytes rom;
    const char* caption;
    bool knuckles;
  };
  const Case cases[] = {
      {"S3", test::MakeSonic3Rom(), "Sonic 3 ROM Hacking - sk.bin", false},
      {"S3BH",
       [] {
         Bytes rom = test::MakeSonic3Rom();
         const std::string hoax = "GM 00001051-00";
         // The S3BH case is a Sonic 3 image with this serial written at 0x180.
         std::copy(hoax.begin(), hoax.end(), rom.begin() + 0x180);
         return rom;
       }(),
       "Sonic 3 \u00DFETA HOAX ROM Hacking - sk.bin", false},
      {"SK", test::MakeKnucklesRom(), "Sonic K ROM Hacking - sk.bin", true},
      {"S3K", test::MakeCombinedRom(), "Sonic 3K ROM Hacking - sk.bin", true},
  };
  for (const Case& c : cases) {
    QWidget* editor = &OpenAs(c.code, c.rom);
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8(c.caption)) << c.code;
    EXPECT_EQ(qobject_cast<frmSK*>(editor) != nullptr, c.knuckles) << c.code;
    EXPECT_EQ(qobject_cast<frmS3*>(editor) != nullptr, !c.knuckles) << c.code;
    EXPECT_TRUE(test::StatusText(main_).isEmpty()) << c.code;
    const auto children = main_.Workspace()->subWindowList(QMdiArea::CreationOrder);
    // Closing the newest subwindow keeps windows from piling up, so children.last() always names
    // the editor the current case opened.
    children.last()->close();
  }
}

TEST_F(frmSKTest, ScreenshotsOfTheCleanerTheLevelSelectAndThePlaylist) {
  frmSK& window = Open(test::MakeCombinedRom(), "S3K");
  // The parent is the subwindow frame, resized so every screenshot has the same size.
  QWidget& frame = *window.parentWidget();
  frame.resize(560, 480);
  test::MaybeScreenshot(frame, QStringLiteral("frmSK-cleaner"));
  window.TabStrip()->setCurrentIndex(1);
  test::MaybeScreenshot(frame, QStringLiteral("frmSK-level-select"));
  window.TabStrip()->setCurrentIndex(2);
  test::MaybeScreenshot(frame, QStringLiteral("frmSK-playlist"));
  // After selecting tab 2, its frame must be the one visible.
  EXPECT_TRUE(window.Frames()[2]->isVisible());
}

}  // namespace
}  // namespace zelvane
