// The tool windows from the keyboard: every frame, option and button named below has an Alt
// letter of its own in the window and none of the main window's, a frame's letter leads to its
// first control, and Tab reads each window from top to bottom.
#include "tests/support/KeyboardReach.h"
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "ui/widgets/StatusBar.h"
#include "utilities/windows/ConverterWindow.h"
#include "utilities/windows/PatchList.h"
#include "utilities/windows/frmAbout.h"
#include "utilities/windows/frmHexConvert.h"
#include "utilities/windows/frmIPS.h"
#include "utilities/windows/frmLockOn.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace zelvane::test {
namespace {

// Fixture: the status bar and the checksum-fix offer give the main window a button with a key of
// its own. The main window is then activated so key clicks reach the focused widget.
class ToolKeyboard : public UtilityWindowTest {
 protected:
  ToolKeyboard() {
    main.setStatusBar(new StatusBar);
    // After a save that leaves a wrong checksum the main window offers a button with its own key.
    OfferChecksumFix(Path("any.bin"));
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
  }
  [[nodiscard]] std::vector<Mnemonic> MainWindowKeys() { return Mnemonics(main, main.Workspace()); }
  // Sends Alt+key to the focused widget and processes events, so any focus change is done before
  // the caller checks. It fails if nothing has focus.
  static void PressAlt(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, Qt::AltModifier);
    QCoreApplication::processEvents();
  }
};

// Returns the nearest enclosing group box, or null. Two widgets outside any frame therefore count
// as being in the same frame.
QGroupBox* FrameOf(QWidget* w) {
  for (QWidget* up = w->parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* frame = qobject_cast<QGroupBox*>(up)) return frame;
  }
  return nullptr;
}

QStringList Captions(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

// In each window, every listed caption must be reached by exactly one letter of its own that none
// of the main window's letters use, and Tab must follow reading order.
TEST_F(ToolKeyboard, EveryWindowHasItsOwnLettersAndReadsTopToBottom) {
  const struct {
    const char* key;
    QStringList required;
  } cases[] = {
      {"SMDtoBIN",
       Captions({"SMD ROM to use", "Binary ROM to create", "Browse...", "Convert ROM"})},
      {"BINtoSMD",
       Captions({"Binary ROM to use", "SMD ROM to create", "Browse...", "Convert ROM"})},
      {"IPS", Captions({"Apply a patch", "Create a patch", "Select ROM", "Select IPS Patch",
                        "Select Modified ROM", "Browse...", "Patches, applied in this order", "Add",
                        "Remove", "Move up", "Move down", "Fix the header checksum", "Patch ROM"})},
      {"Combine", Captions({"ROM 1 (Sonic & Knuckles)", "ROM 2 (Lock-On ROM)", "ROM 3 (Result ROM)",
                            "Select ROM File...", "Create Resut ROM", "Fix the header checksum"})},
      {"HexConvert", Captions({"Enter value to convert", "Conversion Method", "Converted Value",
                               "Decimal -> Hex", "Hex -> Decimal"})},
  };
  for (const auto& c : cases) {
    auto* window = Press<QWidget>(c.key);
    ASSERT_NE(window, nullptr) << c.key;
    EXPECT_TRUE(ReachesAllOnce(Mnemonics(*window), MainWindowKeys(), c.required)) << c.key;
    EXPECT_TRUE(TabFollowsReading(*window)) << c.key;
  }
}

TEST_F(ToolKeyboard, TheAboutBoxHasItsOwnLetters) {
  frmAbout about(&main);
  // The About box is built directly, and no main window letters are passed to check against.
  EXPECT_TRUE(ReachesAllOnce(Mnemonics(about), {}, Captions({"System Info..."})));
}

// Each case gives a window, a frame's letter, and the control that letter must focus.
TEST_F(ToolKeyboard, AFramesLetterLeadsToItsFirstControl) {
  const struct {
    const char* key;
    Qt::Key letter;
    std::function<QWidget*(QWidget&)> first;
  } cases[] = {
      {"SMDtoBIN", Qt::Key_B,
       [](QWidget& w) { return static_cast<ConverterWindow&>(w).txtROM[1]; }},
      {"SMDtoBIN", Qt::Key_S,
       [](QWidget& w) { return static_cast<ConverterWindow&>(w).txtROM[0]; }},
      {"IPS", Qt::Key_I, [](QWidget& w) { return static_cast<frmIPS&>(w).txtIPS; }},
      {"IPS", Qt::Key_T,
       [](QWidget& w) -> QWidget* { return static_cast<frmIPS&>(w).fraPatches->lstPatches; }},
      {"IPS", Qt::Key_S, [](QWidget& w) { return static_cast<frmIPS&>(w).txtROM; }},
      {"Combine", Qt::Key_2, [](QWidget& w) { return static_cast<frmLockOn&>(w).cmdSelect[1]; }},
      {"HexConvert", Qt::Key_C,
       [](QWidget& w) { return static_cast<frmHexConvert&>(w).txtConverted; }},
      {"HexConvert", Qt::Key_M,
       [](QWidget& w) -> QWidget* { return static_cast<frmHexConvert&>(w).optConvert[1]; }},
  };
  for (const auto& c : cases) {
    auto* window = Press<QWidget>(c.key);
    ASSERT_NE(window, nullptr) << c.key;
    QWidget* first = c.first(*window);
    // Start on a control outside the frame.
    QWidget* outside = nullptr;
    // The ternary keeps the first stop in the focus chain whose frame differs from the target's.
    for (QWidget* stop : FocusChain(*window)) {
      if (FrameOf(stop) != FrameOf(first)) outside = outside != nullptr ? outside : stop;
    }
    ASSERT_NE(outside, nullptr) << c.key;
    outside->setFocus();
    // Focus must really land outside the frame, or the Alt press would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), outside) << c.key;
    PressAlt(c.letter);
    EXPECT_EQ(QApplication::focusWidget(), first)
        << c.key << " Alt+" << QKeySequence(c.letter).toString().toStdString();
  }
}

// In each mode, the first Tab stop is a mode option, and the listed controls follow in that order.
TEST_F(ToolKeyboard, ThePatcherTabsThroughThePathsBeforePatchRom) {
  auto* window = Press<frmIPS>("IPS");
  ASSERT_NE(window, nullptr);
  // Tab stops at one of the two mode options first, then goes down the page.
  const struct {
    QRadioButton* mode;
    QList<QWidget*> inOrder;
  } cases[] = {
      {window->optMode[0],
       {window->txtROM, window->cmdBrowse, window->txtIPS, window->cmdBrowseIPS,
        window->fraPatches->lstPatches, window->chkFixChecksum, window->cmdPatch}},
      {window->optMode[1],
       {window->txtROM, window->cmdBrowse, window->txtModified, window->cmdBrowseModified,
        window->cmdPatch}},
  };
  for (const auto& c : cases) {
    c.mode->click();
    const QList<QWidget*> stops = TabStops(*window);
    ASSERT_FALSE(stops.isEmpty());
    EXPECT_NE(qobject_cast<QRadioButton*>(stops.front()), nullptr);
    // Starting at 0 means the first listed control must come after the mode option at index 0. A
    // missing control gives -1 from indexOf and fails.
    qsizetype last = 0;
    for (QWidget* w : c.inOrder) {
      const qsizetype at = stops.indexOf(w);
      EXPECT_GT(at, last) << w->metaObject()->className() << " "
                          << ShownText(w->property("text").toString()).toStdString();
      last = at;
    }
    EXPECT_TRUE(TabFollowsReading(*window));
  }
}

}  // namespace
}  // namespace zelvane::test
