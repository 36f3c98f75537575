// The button list and the numbered errors of the control's members.
#include "tests/toolbar/ToolbarTestSupport.h"

#include <tolvar/Error.h>
#include "toolbar/ascPaintEffects.h"

#include <functional>

namespace tolvar::testing {
namespace {

class ToolbarModelTest : public ToolbarTest {
 protected:
  // Indices are 1-based, so the list runs from 1 to ButtonCount inclusive.
  QStringList Keys() {
    QStringList keys;
    for (int i = 1; i <= tb->ButtonCount(); ++i) keys << tb->ButtonKey(i);
    return keys;
  }
  // Adds four buttons whose keys are the letters A to D, at indices 1 to 4.
  void AddLettered() {
    for (const char* k : {"A", "B", "C", "D"}) tb->AddButtonEx(QString::fromLatin1(k));
  }
};

// The cases show that numeric text is rounded ("2.6" gives 3), leading blanks and trailing junk
// are ignored (" 2x" gives 2), numbers are not range-checked (9 with five buttons), and keys match
// without case, with the first match winning ("b" gives 2, not 5).
TEST_F(ToolbarModelTest, KeyToIndexResolvesNumbersTextsAndKeys) {
  AddLettered();
  tb->AddButtonEx(QStringLiteral("b"));  // duplicate key in other case
  tb->SetButtonKey(4, QStringLiteral("7up"));
  struct Case {
    QVariant index;
    int16_t expected;
  } cases[] = {
      {QStringLiteral("3"), 3},
      {3, 3},
      {QStringLiteral("9"), 9},  // not checked
      {QStringLiteral("b"), 2},
      {QStringLiteral("c"), 3},
      {0, 0},
      {QStringLiteral("2.6"), 3},
      {QStringLiteral(" 2x"), 2},
      {QStringLiteral("7up"), 7},  // a key starting with a digit is read as that number
  };
  for (const auto& c : cases)
    EXPECT_EQ(tb->KeyToIndex(c.index), c.expected) << c.index.toString().toStdString();
}

// The same unknown key throws 35601 at run time, but at design time it shows a message box and
// returns 0.
TEST_F(ToolbarModelTest, UnknownKeyRaises35601AtRunTimeAndShowsMessageAtDesignTime) {
  AddLettered();
  try {
    tb->KeyToIndex(QStringLiteral("nope"));
    FAIL() << "no error";
  } catch (const TolvarError& e) {
    EXPECT_EQ(e.number(), 35601);
    EXPECT_EQ(e.source(), QStringLiteral("Tolvar.asxToolbar:KeyToIndex"));
    EXPECT_EQ(e.text(), QStringLiteral("Element not found. Key is missing or illegal."));
  }
  site.userMode = false;
  MessageCatcher box;
  EXPECT_EQ(tb->KeyToIndex(QStringLiteral("nope")), 0);
  EXPECT_EQ(box.title, QStringLiteral("Tolvar.asxToolbar"));
  EXPECT_TRUE(box.text.startsWith(QStringLiteral("An unexpected application error has occured!")));
  EXPECT_TRUE(
      box.text.contains(QStringLiteral("Element not found. Key is missing or illegal. (35601)")));
}

// SwapButton takes the button out at "from" and inserts it at "to", then returns "to": moving 1 to
// 3 gives B C A D, not C B A D.
TEST_F(ToolbarModelTest, SwapButtonMovesRatherThanExchanges) {
  struct Case {
    int from, to;
    const char* expected;
  } cases[] = {{1, 3, "B C A D"}, {4, 2, "A D B C"}, {2, 2, "A B C D"}};
  for (const auto& c : cases) {
    // InitProperties empties the button list, as the four keys expected after AddLettered show.
    tb->InitProperties();
    AddLettered();
    EXPECT_EQ(tb->SwapButton(c.from, c.to), c.to);
    EXPECT_EQ(Keys().join(QLatin1Char(' ')), QLatin1String(c.expected));
  }
}

// DeleteButton takes a key or an index and returns the count left: 3 after "b", and 0 after the
// last one; C then lies at x 26 to 49, so x 30 hits index 2.
TEST_F(ToolbarModelTest, DeleteButtonRemovesAndShiftsTheRest) {
  AddLettered();
  EXPECT_EQ(tb->DeleteButton(QStringLiteral("b")), 3);
  EXPECT_EQ(Keys(), QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
  EXPECT_EQ(tb->IsWithinButton(30, 10), 2) << "C moved into B's place";
  tb->DeleteButton(1);
  tb->DeleteButton(1);
  EXPECT_EQ(tb->DeleteButton(1), 0);
  EXPECT_EQ(tb->ButtonCount(), 0);
}

// AddButton returns the new button's index and notifies a ButtonCount change.
TEST_F(ToolbarModelTest, AddButtonGivesAVisibleEnabledButtonWithoutKey) {
  EXPECT_EQ(tb->AddButton(), 1);
  EXPECT_EQ(tb->ButtonKey(1), QString());
  EXPECT_EQ(tb->ButtonStyle(1), tbbsButton);
  EXPECT_TRUE(tb->ButtonVisible(1));
  EXPECT_TRUE(tb->ButtonEnabled(1));
  EXPECT_TRUE(tb->ButtonUseMaskColor(1));
  EXPECT_EQ(tb->ButtonMaskColor(1), 0xFF00FFu);
  EXPECT_FALSE(tb->ButtonChecked(1));
  EXPECT_EQ(site.changes.last(), QStringLiteral("ButtonCount"));
}

// Button 1 covers x 2 to 25 inclusive and button 2 starts at 26; the last button ends at 73, and
// rows below 25 miss. Button 3, once hidden, keeps its 50-pixel left, so the twip ratio equals 50
// / 26, but hit testing skips it.
TEST_F(ToolbarModelTest, IsWithinButtonUsesInclusivePixelsAndSkipsInvisibleButtons) {
  AddButtons(3);
  EXPECT_EQ(tb->IsWithinButton(25, 10), 1);  // last column of button 1
  EXPECT_EQ(tb->IsWithinButton(26, 10), 2);
  EXPECT_EQ(tb->IsWithinButton(74, 10), 0);  // beyond the last button
  EXPECT_EQ(tb->IsWithinButton(10, 26), 0);  // below the buttons
  tb->SetButtonVisible(3, false);
  EXPECT_FLOAT_EQ(tb->ButtonClientLeft(3) / tb->ButtonClientLeft(2), 50.0f / 26.0f)
      << "keeps its old rectangle";
  EXPECT_EQ(tb->IsWithinButton(60, 10), 0);
}

// Setters that receive the current value send no change notice; a real change is reported as the
// property name followed by the index, for example "ButtonChecked2".
TEST_F(ToolbarModelTest, UnchangedValuesDoNotMarkTheFormDirty) {
  AddButtons(2);
  site.changes.clear();
  tb->SetButtonEnabled(1, true);
  tb->SetButtonChecked(1, false);
  tb->SetButtonVisible(2, true);
  EXPECT_TRUE(site.changes.isEmpty());
  tb->SetButtonChecked(2, true);
  EXPECT_EQ(site.changes, QStringList{QStringLiteral("ButtonChecked2")});
}

// SetButtonChecked does not uncheck the other buttons of its group, unlike a click; with buttons 1
// and 2 both checked, CurrentGroupID reports 2 here.
TEST_F(ToolbarModelTest, CheckingAGroupedButtonLeavesTheOthersChecked) {
  AddButtons(2);
  tb->SetButtonGroupID(1, 5);
  tb->SetButtonGroupID(2, 5);
  tb->SetButtonChecked(1, true);
  tb->SetButtonChecked(2, true);
  EXPECT_TRUE(tb->ButtonChecked(1));
  EXPECT_EQ(tb->CurrentGroupID(5), 2);
}

// A double border turns its own border on, while the frame style forces the left and right borders
// on and both double borders off, even when set afterwards.
TEST_F(ToolbarModelTest, BorderFlagsFollowTheFrameStyle) {
  tb->SetBorderLeft(false);
  tb->SetDoubleTopBorder(true);
  EXPECT_TRUE(tb->BorderTop()) << "a double border turns its border on";
  tb->SetBorderStyle(tbbsFrame);
  EXPECT_TRUE(tb->BorderLeft());
  EXPECT_FALSE(tb->DoubleTopBorder());
  tb->SetDoubleBottomBorder(true);
  tb->SetBorderRight(false);
  EXPECT_FALSE(tb->DoubleBottomBorder());
  EXPECT_TRUE(tb->BorderRight());
}

// Button 2's left is 26 pixels, so at 96 dpi it is 26 × 15 = 390 twips; tops use the vertical dpi.
TEST_F(ToolbarModelTest, ButtonClientRectangleIsInTwips) {
  AddButtons(2);
  const float twips = 1440.0f / static_cast<float>(tb->logicalDpiX());
  EXPECT_FLOAT_EQ(tb->ButtonClientLeft(QStringLiteral("k2")), 26 * twips);
  EXPECT_FLOAT_EQ(tb->ButtonClientWidth(2), 24 * twips);
  EXPECT_FLOAT_EQ(tb->ButtonClientTop(1), 2 * 1440.0f / static_cast<float>(tb->logicalDpiY()));
  if (tb->logicalDpiX() == 96) EXPECT_FLOAT_EQ(tb->ButtonClientLeft(2), 390.0f);
}

// Each size is the largest among the pictures of one kind: normal widths 16 and 12 give 16, normal
// heights 10 and 20 give 20, and with no pressed pictures the result is 0.
TEST_F(ToolbarModelTest, PictureSizesAreTheLargestOfTheirKind) {
  AddButtons(2);
  tb->SetButtonPicture(1, MakePicture(QImage(16, 10, QImage::Format_RGB32)));
  tb->SetButtonPicture(2, MakePicture(QImage(12, 20, QImage::Format_RGB32)));
  tb->SetButtonPictureOver(2, MakePicture(QImage(30, 5, QImage::Format_RGB32)));
  EXPECT_EQ(tb->PictureWidth(), 16);
  EXPECT_EQ(tb->PictureHeight(ifwpPicNormal), 20);
  EXPECT_EQ(tb->PictureWidth(ifwpPicOver), 30);
  EXPECT_EQ(tb->PictureWidth(ifwpPicDown), 0);
}

// member is the part of the expected error source after "Tolvar.asxToolbar:".
struct ErrorCase {
  const char* name;
  std::function<void(asxToolbar&)> call;
  int32_t number;
  const char* member;
};

// Each case must throw TolvarError with its number: 380 for bad values, 424 for a null font and 9
// for a bad index. An unknown key keeps KeyToIndex as its source, even when the call came through
// ForceClick.
TEST_F(ToolbarModelTest, ErrorTableAtRunTime) {
  AddButtons(4);
  const ErrorCase cases[] = {
      {"BorderStyle 6", [](asxToolbar& t) { t.SetBorderStyle(6); }, 380, "BorderStyle"},
      {"BorderStyle -1", [](asxToolbar& t) { t.SetBorderStyle(-1); }, 380, "BorderStyle"},
      {"BackStyle 2", [](asxToolbar& t) { t.SetBackStyle(2); }, 380, "BackStyle"},
      {"ToolTipFont Nothing", [](asxToolbar& t) { t.SetToolTipFont(nullptr); }, 424, "ToolTipFont"},
      {"ForceClick 0", [](asxToolbar& t) { t.ForceClick(0); }, 9, "ForceClick"},
      {"ForceClick 5", [](asxToolbar& t) { t.ForceClick(5); }, 9, "ForceClick"},
      {"ForceClick unknown", [](asxToolbar& t) { t.ForceClick(QStringLiteral("zz")); }, 35601,
       "KeyToIndex"},
      {"DeleteButton 5", [](asxToolbar& t) { t.DeleteButton(5); }, 380, "DeleteButton"},
      {"SwapButton 1,5", [](asxToolbar& t) { t.SwapButton(1, 5); }, 380, "SwapButton"},
      {"SwapButton 0,1", [](asxToolbar& t) { t.SwapButton(0, 1); }, 380, "SwapButton"},
      {"ButtonCaption 5", [](asxToolbar& t) { t.ButtonCaption(5); }, 9, "ButtonCaption"},
      {"RefreshButton 5", [](asxToolbar& t) { t.RefreshButton(5); }, 9, "RefreshButton"},
  };
  // Each call fails on its own, so the count of 4 and the border and back styles are checked only
  // once, after all of them.
  for (const auto& c : cases) {
    try {
      c.call(*tb);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const TolvarError& e) {
      EXPECT_EQ(e.number(), c.number) << c.name;
      EXPECT_EQ(e.source(), QStringLiteral("Tolvar.asxToolbar:") + QLatin1String(c.member))
          << c.name;
      EXPECT_FALSE(e.text().isEmpty()) << c.name;
    }
  }
  EXPECT_EQ(tb->BorderStyle(), tbbsRaised) << "a failed setter leaves the value";
  EXPECT_EQ(tb->BackStyle(), ifbsOpaque);
  EXPECT_EQ(tb->ButtonCount(), 4);
}

// At design time nothing is thrown: DeleteButton returns -1 and SwapButton returns 0. The first
// five failures give five boxes titled with the control alone, while RefreshButton's title also
// names the member.
TEST_F(ToolbarModelTest, ErrorTableAtDesignTimeShowsTheMessageAndReturns) {
  AddButtons(4);
  site.userMode = false;
  MessageCatcher box;
  EXPECT_EQ(tb->DeleteButton(5), -1);
  EXPECT_TRUE(box.text.contains(QStringLiteral("Invalid property value (380)")));
  EXPECT_EQ(tb->SwapButton(1, 9), 0);
  tb->SetBorderStyle(7);
  tb->SetToolTipFont(nullptr);
  EXPECT_TRUE(box.text.contains(QStringLiteral("Object required (424)")));
  tb->ForceClick(6);
  EXPECT_TRUE(box.text.contains(QStringLiteral("Invalid Key or Index value (9)")));
  EXPECT_EQ(box.count, 5);
  EXPECT_EQ(box.title, QStringLiteral("Tolvar.asxToolbar"));
  tb->RefreshButton(8);
  EXPECT_EQ(box.title, QStringLiteral("Tolvar.asxToolbar:RefreshButton"));
  EXPECT_TRUE(box.text.contains(QStringLiteral("Subscript out of range (9)")));

  EXPECT_EQ(tb->BorderStyle(), tbbsRaised);
  // The failed calls raise no control events.
  EXPECT_TRUE(log.events.isEmpty());
}

// A non-zero Align makes SetAutoSize(true) throw 0x80040001 and leave AutoSize false, and the same
// call succeeds once Align is 0 again.
TEST_F(ToolbarModelTest, AutoSizeCannotBeSetWhileDocked) {
  site.align = 1;
  try {
    tb->SetAutoSize(true);
    FAIL() << "no error";
  } catch (const TolvarError& e) {
    EXPECT_EQ(static_cast<uint32_t>(e.number()), 0x80040001u);
    EXPECT_EQ(e.source(), QStringLiteral("Tolvar.asxToolbar:AutoSize"));
    EXPECT_EQ(e.text(), QStringLiteral(
                            "AutoSize property cannot be set to True when Align property is set."));
  }
  EXPECT_FALSE(tb->AutoSize());
  site.align = 0;
  tb->SetAutoSize(true);
  EXPECT_TRUE(tb->AutoSize());
}

}  // namespace
}  // namespace tolvar::testing

namespace tolvar::testing {
namespace {

// Creating and destroying a second control moves the count by one each way; releasing the
// fixture's control drops it below the starting value, and once no instance is left no shared
// painter is live.
TEST_F(ToolbarModelTest, InstancesAreCountedAndTheLastReleasesTheSharedPainter) {
  const int before = asxToolbar::InstanceCount();
  auto other = std::make_unique<asxToolbar>();
  EXPECT_EQ(asxToolbar::InstanceCount(), before + 1);
  other.reset();
  EXPECT_EQ(asxToolbar::InstanceCount(), before);
  tb.reset();
  EXPECT_EQ(asxToolbar::InstanceCount(), before - 1);
  if (asxToolbar::InstanceCount() == 0) EXPECT_EQ(ascPaintEffects::Live(), 0);
}

}  // namespace
}  // namespace tolvar::testing
