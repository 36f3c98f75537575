// Where the full Refresh puts buttons: margins, lengths, orientation and AutoSize.
#include "tests/toolbar/ToolbarTestSupport.h"

namespace tolvar::testing {
namespace {

class ToolbarLayoutTest : public ToolbarTest {
 protected:
  // Converts the twip rectangle back to pixels: twips per pixel are 1440 / dpi, so at 96 dpi that
  // is 15, and a left of 390 twips gives pixel 26.
  QRect RectOf(int i) {
    const float tx = 1440.0f / static_cast<float>(tb->logicalDpiX());
    const float ty = 1440.0f / static_cast<float>(tb->logicalDpiY());
    return QRect(qRound(tb->ButtonClientLeft(i) / tx), qRound(tb->ButtonClientTop(i) / ty),
                 qRound(tb->ButtonClientWidth(i) / tx), qRound(tb->ButtonClientHeight(i) / ty));
  }
};

// On the 28-pixel-high default bar the margins are 2, so each button is 28 - 2 - 2 = 24 square;
// the second starts at 2 + 24 = 26, or 2 + 24 + 3 = 29 with a gap of 3.
TEST_F(ToolbarLayoutTest, DefaultMarginsGiveSquareButtonsSideBySide) {
  AddButtons(2);
  EXPECT_EQ(RectOf(1), QRect(2, 2, 24, 24));
  EXPECT_EQ(RectOf(2), QRect(26, 2, 24, 24));
  tb->SetButtonGap(3);
  EXPECT_EQ(RectOf(2).left(), 29);
}

TEST_F(ToolbarLayoutTest, BorderFlagsAndStylesSetTheMargins) {
  AddButtons(1);
  struct Case {
    int style;
    bool doubleTop, doubleBottom, borderLeft;
    QRect expected;
  } cases[] = {
      {tbbsRaised, false, false, true, QRect(2, 2, 24, 24)},
      {tbbsNone, false, false, true, QRect(2, 2, 24, 24)},  // the flags count without a border
      {tbbsRaised, false, false, false, QRect(1, 2, 24, 24)},
      {tbbsRaisedButton, true, false, true, QRect(3, 4, 21, 21)},
      {tbbsInsetButton, false, true, true, QRect(3, 3, 21, 21)},
      {tbbsRaised, true, true, true, QRect(2, 3, 22, 22)},
  };
  // Style and left border are set in every case, but the double flags are cleared afterwards so
  // they do not carry into the next case.
  for (const auto& c : cases) {
    tb->SetBorderStyle(c.style);
    tb->SetBorderLeft(c.borderLeft);
    tb->SetDoubleTopBorder(c.doubleTop);
    tb->SetDoubleBottomBorder(c.doubleBottom);
    EXPECT_EQ(RectOf(1), c.expected) << c.style << c.doubleTop << c.doubleBottom;
    tb->SetDoubleTopBorder(false);
    tb->SetDoubleBottomBorder(false);
  }
}

// AddButtonEx's last argument gives the button's length; a placeholder without one gets the
// default 24.
TEST_F(ToolbarLayoutTest, SeparatorsPlaceholdersAndFixedLengths) {
  tb->AddButtonEx(QStringLiteral("sep"), tbbsSeparator, {}, {}, 0xFF00FF, true, {}, false, true,
                  40);
  tb->AddButtonEx(QStringLiteral("ph0"), tbbsPlaceholder);
  tb->AddButtonEx(QStringLiteral("ph40"), tbbsPlaceholder, {}, {}, 0xFF00FF, true, {}, false, true,
                  40);
  EXPECT_EQ(RectOf(1).width(), 6) << "a separator is 6 long whatever its width says";
  EXPECT_EQ(RectOf(2).width(), 24);
  EXPECT_EQ(RectOf(3).width(), 40);
  tb->SetButtonCaption(2, QStringLiteral("Text"));
  // In fixed style every kind, separators included, takes FixedSize; a FixedSize of 0 leaves
  // placeholder 3 with a zero width at x 2.
  tb->SetStyle(tbtsFixed);
  tb->SetFixedSize(50);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(RectOf(i).width(), 50) << i;
  tb->SetFixedSize(0);
  EXPECT_EQ(RectOf(3), QRect(2, 2, 0, 24));
}

// A shown caption adds its font advance plus 5 to the 24-pixel button; with selected labels only a
// button that always shows its caption widens, and with no labels none does.
TEST_F(ToolbarLayoutTest, CaptionsWidenButtonsByTheirTextWidth) {
  AddButtons(2);
  tb->SetButtonCaption(1, QStringLiteral("Open"));
  tb->SetButtonCaption(2, QStringLiteral("Save"));
  const int open = QFontMetrics(tb->Font()).horizontalAdvance(QStringLiteral("Open"));
  EXPECT_EQ(RectOf(1).width(), 24 + open + 5);
  tb->SetCaptionOptions(iftoSelectedLabels);
  tb->SetButtonAlwaysShowCaption(2, true);
  EXPECT_EQ(RectOf(1).width(), 24);
  EXPECT_GT(RectOf(2).width(), 24);
  tb->SetCaptionOptions(iftoNoLabels);
  EXPECT_EQ(RectOf(2).width(), 24);
}

// With BoldOnChecked the unchecked button is already measured in bold, so checking it does not
// change its width or shift the rest of the layout.
TEST_F(ToolbarLayoutTest, BoldOnCheckedMeasuresEveryButtonBold) {
  AddButtons(1);
  tb->SetButtonCaption(1, QStringLiteral("Wide words"));
  tb->SetBoldOnChecked(true);
  const int unchecked = RectOf(1).width();
  tb->SetButtonChecked(1, true);
  tb->Refresh();
  EXPECT_EQ(RectOf(1).width(), unchecked);
  QFont bold = tb->Font();
  bold.setBold(true);
  EXPECT_EQ(unchecked, 24 + QFontMetrics(bold).horizontalAdvance(QStringLiteral("Wide words")) + 5);
}

// A bar taller than it is wide lays out downwards: each step is 24 plus the top margin 2, giving
// tops of 2, 28 and 54.
TEST_F(ToolbarLayoutTest, VerticalToolbarAddsTheTopMarginAtEveryStep) {
  tb->resize(28, 200);
  AddButtons(3);
  EXPECT_EQ(RectOf(1), QRect(2, 2, 24, 24));
  EXPECT_EQ(RectOf(2), QRect(2, 28, 24, 24));
  EXPECT_EQ(RectOf(3), QRect(2, 54, 24, 24));
}

// Three buttons give 2 + 3 × 24 + 2 = 76; a later resize and Refresh keep 300, while SetButtonGap
// sizes again to 2 + 3 × (24 + 2) + 2 = 82.
TEST_F(ToolbarLayoutTest, AutoSizeResizesOnceUntilASizeChangingSetter) {
  AddButtons(3);
  tb->SetAutoSize(true);
  EXPECT_EQ(tb->width(), 76);
  tb->resize(300, 28);
  tb->Refresh();
  EXPECT_EQ(tb->width(), 300) << "applied already";
  tb->SetButtonGap(2);
  EXPECT_EQ(tb->width(), 82) << "the gap follows the last button too";
}

// At 120 × 40 the button grows to 40 - 2 - 2 = 36 square, the surface follows the new size, and
// Resize is the last event raised.
TEST_F(ToolbarLayoutTest, ResizeRepaintsThenRaisesResize) {
  AddButtons(1);
  log.events.clear();
  tb->resize(120, 40);
  QResizeEvent e(QSize(120, 40), QSize(200, 28));
  QApplication::sendEvent(tb.get(), &e);
  EXPECT_EQ(log.events.last(), QStringLiteral("Resize(120,40)"));
  EXPECT_EQ(RectOf(1), QRect(2, 2, 36, 36));
  EXPECT_EQ(tb->Surface().size(), QSize(120, 40));
}

}  // namespace
}  // namespace tolvar::testing
