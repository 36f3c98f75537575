// Simulated mouse input: event order, clicks, right clicks, check groups, leave polling, sounds.
#include "tests/toolbar/ToolbarTestSupport.h"

#include "toolbar/SoundPlayer.h"

namespace tolvar::testing {
namespace {

// Builds the expected event lists from Latin-1 literals.
QStringList L(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* i : items) out << QLatin1String(i);
  return out;
}

class ToolbarMouseTest : public ToolbarTest {
 protected:
  // With three buttons at x 2 to 25, 26 to 49 and 50 to 73, every x of 150 falls on empty bar. The
  // log is cleared so that each test sees only its own events.
  void SetUp() override {
    ToolbarTest::SetUp();
    SetBeepSink([this] { ++beeps; });
    AddButtons(3);
    log.events.clear();
  }
  void TearDown() override {
    // The beep sink's lambda captures this, so it is cleared before the fixture goes away.
    SetBeepSink({});
    ToolbarTest::TearDown();
  }
  int beeps = 0;
};

// A click on a button raises BeforeButtonClick and ButtonClick instead of the surface Click;
// MouseDown(1) carries the left button's code 1.
TEST_F(ToolbarMouseTest, LeftClickRaisesEventsInOrderWithoutSurfaceClick) {
  Click(12, 12);
  EXPECT_EQ(log.events, L({"ButtonMouseOver(1,k1)", "MouseDown(1)", "MouseUp(1)",
                           "BeforeButtonClick(1,k1)", "ButtonClick(1,k1)"}));
  log.events.clear();
  Click(150, 12);  // the next surface click is raised again
  EXPECT_EQ(log.events, L({"MouseMove", "MouseDown(1)", "MouseUp(1)", "Click"}));
}

// Cancelling in BeforeButtonClick drops both ButtonClick and the group check, and the surface
// Click is raised in their place.
TEST_F(ToolbarMouseTest, CancelInBeforeButtonClickSuppressesTheClick) {
  tb->SetButtonGroupID(1, 5);
  log.cancelClick = true;
  Click(12, 12);
  EXPECT_EQ(log.events, L({"ButtonMouseOver(1,k1)", "MouseDown(1)", "MouseUp(1)",
                           "BeforeButtonClick(1,k1)", "Click"}));
  EXPECT_FALSE(tb->ButtonChecked(1));
}

// mid(2) skips ButtonMouseOver and MouseDown. Only a right click on a button beeps, and cancelBeep
// stops it; the middle button, code 4, raises no click event at all.
TEST_F(ToolbarMouseTest, RightClicksBeepUnlessCancelled) {
  Click(12, 12, Qt::RightButton);
  EXPECT_EQ(log.events.mid(2), L({"MouseUp(2)", "ButtonRightClick(1,k1)"}));
  EXPECT_EQ(beeps, 1);
  log.cancelBeep = true;
  Click(12, 12, Qt::RightButton);
  EXPECT_EQ(beeps, 1);
  log.events.clear();
  Click(150, 12, Qt::RightButton);
  EXPECT_EQ(log.events, L({"MouseMove", "MouseDown(2)", "MouseUp(2)", "RightClick"}));
  log.events.clear();
  Click(150, 12, Qt::MiddleButton);
  EXPECT_EQ(log.events.last(), QStringLiteral("MouseUp(4)")) << "no RightClick for the middle";
}

// The button under the release, not the one under the press, is clicked.
TEST_F(ToolbarMouseTest, ReleaseOverAnotherButtonClicksThatOne) {
  Press(12, 12);
  Release(30, 12);
  EXPECT_EQ(log.events.last(), QStringLiteral("ButtonClick(2,k2)"));
}

// A MouseUp handler that sets the button to 0 stops the button click, and the surface Click
// follows instead.
TEST_F(ToolbarMouseTest, MouseUpHandlerCanClearTheButton) {
  log.mouseUpButtonOverride = 0;
  Click(12, 12);
  EXPECT_EQ(log.events, L({"ButtonMouseOver(1,k1)", "MouseDown(1)", "MouseUp(1)", "Click"}))
      << "no button click; the surface click stays";
}

// Disabled button 2 is still tracked: it raises ButtonMouseOver and arms its tooltip, but its
// corner at (26, 2) stays the raised highlight.
TEST_F(ToolbarMouseTest, DisabledButtonsAndSeparatorsAreNotClicked) {
  tb->SetButtonEnabled(2, false);
  tb->SetButtonStyle(3, tbbsPlaceholder);
  tb->SetButtonToolTipText(2, QStringLiteral("Two"));
  Move(30, 12);
  EXPECT_TRUE(tb->TipTimerActive()) << "a disabled button still arms its tooltip";
  EXPECT_EQ(log.events, L({"ButtonMouseOver(2,k2)"}));
  EXPECT_EQ(Px(26, 2), Rgb(kHigh)) << "drawn raised, not hot";
  Click(30, 12);
  Click(60, 12);
  EXPECT_FALSE(log.events.join(QLatin1Char(' ')).contains(QStringLiteral("ButtonClick")));
  EXPECT_FALSE(tb->TipTimerActive()) << "a placeholder stops the tooltip delay";
}

// MouseMove is raised on every move over empty bar, while ButtonMouseOver is raised only when the
// pointer enters a new button, not when it moves inside one.
TEST_F(ToolbarMouseTest, MouseMoveFiresOverEmptySpaceAndMouseOverOncePerEntry) {
  Move(150, 12);
  Move(151, 12);
  Move(10, 12);
  Move(11, 12);
  Move(30, 12);
  EXPECT_EQ(log.events,
            L({"MouseMove", "MouseMove", "ButtonMouseOver(1,k1)", "ButtonMouseOver(2,k2)"}));
  EXPECT_EQ(tb->HotIndex(), 2);
  EXPECT_FLOAT_EQ(tb->MouseX(), 30);
}

// The second press of a double click comes as DblClick, with no second MouseDown or Click; the
// release still raises MouseUp.
TEST_F(ToolbarMouseTest, DoubleClickRaisesDblClickInsteadOfASecondClick) {
  Press(150, 12);
  Release(150, 12);
  QTest::mouseDClick(tb.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 12));
  Release(150, 12);
  EXPECT_EQ(log.events,
            L({"MouseMove", "MouseDown(1)", "MouseUp(1)", "Click", "DblClick", "MouseUp(1)"}));
}

TEST_F(ToolbarMouseTest, AfterADoubleClickOnAButtonTheNextSurfaceClickIsRaised) {
  Click(12, 12);
  QTest::mouseDClick(tb.get(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  Release(12, 12);  // the second release clicks the button again
  ASSERT_EQ(log.events.last(), QStringLiteral("ButtonClick(1,k1)"));
  log.events.clear();
  Click(150, 12);
  EXPECT_EQ(log.events, L({"MouseMove", "MouseDown(1)", "MouseUp(1)", "Click"}));
}

// A click checks its button and unchecks the others in the same group, and clicking the checked
// one again leaves it checked. An unused group reports 0, and a button in group 0 stays unchecked.
TEST_F(ToolbarMouseTest, CheckGroupsBehaveLikeRadioButtons) {
  tb->SetButtonGroupID(1, 5);
  tb->SetButtonGroupID(2, 5);
  tb->SetButtonChecked(1, true);
  Click(30, 12);
  EXPECT_FALSE(tb->ButtonChecked(1));
  EXPECT_TRUE(tb->ButtonChecked(2));
  Click(30, 12);
  EXPECT_TRUE(tb->ButtonChecked(2)) << "no toggling";
  EXPECT_EQ(tb->CurrentGroupID(5), 2);
  EXPECT_EQ(tb->CurrentGroupID(7), 0);
  Click(60, 12);
  EXPECT_FALSE(tb->ButtonChecked(3)) << "group 0 is never checked by clicking";
  EXPECT_TRUE(site.changes.contains(QStringLiteral("ButtonChecked1")));
}

// ForceClick finds "K3" without regard to case, skips the enabled and visible checks and
// BeforeButtonClick, and still applies the group, so button 1 is unchecked.
TEST_F(ToolbarMouseTest, ForceClickIgnoresStateAndAppliesTheGroup) {
  tb->SetButtonGroupID(1, 3);
  tb->SetButtonGroupID(3, 3);
  tb->SetButtonChecked(1, true);
  tb->SetButtonEnabled(3, false);
  tb->SetButtonVisible(3, false);
  log.cancelClick = true;  // not asked: ForceClick raises no BeforeButtonClick
  tb->ForceClick(QStringLiteral("K3"));
  EXPECT_EQ(log.events, L({"ButtonClick(3,k3)"}));
  EXPECT_TRUE(tb->ButtonChecked(3));
  EXPECT_FALSE(tb->ButtonChecked(1));
}

// cursorOver = false makes the cursor seem outside with no leave event; the check timer must
// notice within 500 ms, clear the hot button, MouseX and the extender text, and then stop.
TEST_F(ToolbarMouseTest, LeavingTheWindowReleasesTheHotButtonWithinMilliseconds) {
  tb->SetAppearance(ifcaFlat);
  Move(12, 12);
  ASSERT_EQ(Px(2, 2), Rgb(kHigh));
  EXPECT_TRUE(tb->CheckTimerActive());
  cursorOver = false;
  EXPECT_TRUE(QTest::qWaitFor([&] { return tb->HotIndex() == 0; }, 500));
  EXPECT_EQ(Px(2, 2), Rgb(kBack));
  EXPECT_FALSE(tb->CheckTimerActive());
  EXPECT_FLOAT_EQ(tb->MouseX(), 0);
  EXPECT_EQ(site.extenderText, QString());
}

// The delay is armed only over a button with text, with ShowToolTips on and at run time, and a
// click stops it.
TEST_F(ToolbarMouseTest, TooltipDelayIsArmedOnlyWhenItCanShow) {
  tb->SetButtonToolTipText(1, QStringLiteral("One"));
  tb->SetButtonToolTipText(2, QStringLiteral("Two"));
  Move(12, 12);
  EXPECT_TRUE(tb->TipTimerActive());
  Move(150, 12);
  EXPECT_FALSE(tb->TipTimerActive());
  Move(60, 12);
  EXPECT_FALSE(tb->TipTimerActive()) << "empty text";
  tb->SetShowToolTips(false);
  Move(30, 12);
  EXPECT_FALSE(tb->TipTimerActive());
  tb->SetShowToolTips(true);
  site.userMode = false;
  Move(12, 12);
  EXPECT_FALSE(tb->TipTimerActive()) << "never at design time";
  site.userMode = true;
  Move(30, 12);
  Click(30, 12);
  EXPECT_FALSE(tb->TipTimerActive()) << "a click cancels it";
}

// The first click asks for the mouse-over sound and then the click sound; with PlaySounds off the
// second click asks for none.
TEST_F(ToolbarMouseTest, SoundsAreAskedForOnlyWhenPlaySoundsIsOn) {
  QStringList played;
  SetSoundSink([&](const QString& name, const QByteArray&) { played << name; });
  Click(12, 12);
  tb->SetPlaySounds(false);
  Click(30, 12);
  SetSoundSink({});
  EXPECT_EQ(played, L({"BUTTON_MOUSEOVER", "BUTTON_CLICK"}));
}

// The handler deletes button 3 before its click, yet ButtonClick is still raised with index 3 and
// key k3. Group 1 is set so that the group step also runs on the deleted index.
TEST_F(ToolbarMouseTest, HandlersMayDeleteButtonsDuringAClick) {
  struct Deleter : __asxToolbar {
    asxToolbar* tb;
    void BeforeButtonClick(int16_t i, const QString&, bool&) override { tb->DeleteButton(i); }
  } deleter;
  deleter.tb = tb.get();
  tb->SetButtonGroupID(3, 1);
  tb->Advise(&deleter);
  Click(60, 12);
  tb->Unadvise(&deleter);
  EXPECT_EQ(tb->ButtonCount(), 2);
  EXPECT_EQ(log.events.last(), QStringLiteral("ButtonClick(3,k3)"));
}

}  // namespace
}  // namespace tolvar::testing
