// The editors from the keyboard: every tab, check box and button named below has an Alt letter of
// its own in the window and none of the main window's, a tab's letter shows the tab, and Tab reads
// each page from top to bottom.
#include "editors/windows/frmS1.h"
#include "editors/windows/frmS2.h"
#include "editors/windows/frmS2Beta.h"
#include "editors/windows/frmS3.h"
#include "editors/windows/frmSK.h"
#include "savestates/windows/frmS123Save.h"
#include "savestates/windows/frmSKSave.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/KeyboardReach.h"
#include "ui/widgets/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QTest>

#include <functional>

namespace zelvane {
namespace {

using test::Mnemonics;

class EditorKeyboard : public ::testing::Test {
 protected:
  EditorKeyboard() {
    main_.setStatusBar(new StatusBar);
    // After a save that leaves a wrong checksum the main window offers a button with its own key.
    OfferChecksumFix(folder_.Path("any.bin"));
    main_.show();
    main_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
  }
  EditorWindow* Open(EditorWindow* window) {
    main_.AddChildWindow(window);
    return window;
  }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::FakeMainWindow main_;
  test::TempFolder folder_;
};

QStringList Captions(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

TEST_F(EditorKeyboard, EveryEditorHasItsOwnLettersAndReadsTopToBottom) {
  const struct {
    const char* name;
    std::function<EditorWindow*()> make;
    QStringList required;
  } cases[] = {
      {"frmS1", [] { return new frmS1; },
       Captions({"Level Select Editing", "Zone Title Cards", "Show Title Cards",
                 "Clear Title Cards after a few seconds"})},
      {"frmS2", [] { return new frmS2; },
       Captions({"2P Vs. Text Editing", "Level Playlist", "Level Icons", "Copyright", "Cheat Codes",
                 "WAV Importer", "Browse...", "Import!"})},
      {"frmS2Beta", [] { return new frmS2Beta; }, Captions({"Level Select Editing"})},
      {"frmS3", [] { return new frmS3; },
       Captions({"Special Stage Editing", "Level Select Editing", "Special Stage:"})},
      {"frmSK", [this] { return new frmSK(&main_); },
       Captions({"Lock-On ROM Cleaner", "Level Select Editing", "Level Playlist",
                 "Click here to clean the ROM."})},
      {"frmS123Save", [] { return new frmS123Save; },
       Captions({"Misc. Values", "Hexadecimal", "Decimal"})},
      {"frmSKSave", [] { return new frmSKSave; }, Captions({"Special Stage Editing"})},
  };
  for (const auto& c : cases) {
    EditorWindow* window = Open(c.make());
    EXPECT_TRUE(
        test::ReachesAllOnce(Mnemonics(*window), Mnemonics(main_, main_.Workspace()), c.required))
        << c.name;
    for (int tab = 0; tab < window->TabStrip()->count(); ++tab) {
      window->TabStrip()->setCurrentIndex(tab);
      QCoreApplication::processEvents();  // the page laid out
      EXPECT_TRUE(test::TabFollowsReading(*window)) << c.name << " tab " << tab;
    }
  }
}

TEST_F(EditorKeyboard, ALettersKeyShowsItsTabOrWorksItsControl) {
  auto* window = static_cast<frmS1*>(Open(new frmS1));
  test::Control(*window, "txtLevelSelect(0)")->setFocus();
  const auto press = [](Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QCoreApplication::processEvents();
  };
  press(Qt::Key_Z);
  EXPECT_EQ(window->TabStrip()->currentIndex(), 1);
  EXPECT_TRUE(window->Frames()[1]->isVisible());
  const bool shown = window->chkShowTitleCards->isChecked();
  press(Qt::Key_S);
  QTest::qWait(200);  // the check box's click is animated
  EXPECT_NE(window->chkShowTitleCards->isChecked(), shown);
  EXPECT_EQ(QApplication::focusWidget(), window->chkShowTitleCards);
  press(Qt::Key_L);
  EXPECT_EQ(window->TabStrip()->currentIndex(), 0);
  EXPECT_TRUE(window->Frames()[0]->isVisible());
}

}  // namespace
}  // namespace zelvane
