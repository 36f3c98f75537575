// The tooltip window: placement at the cursor, clamping, look, and the ways it goes away.
#include "toolbar/frmTooltip.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tolvar {
namespace {

// The window's top-left sits 2 pixels left of and 18 below the cursor, and its size is the label
// plus 8 by 5, so 60 x 13 becomes 68 x 18. At (100, 100) that gives (98, 118). Only the desktop's
// right and bottom edges pull the window back. At x 1014 it moves to 1024 - 68 = 956, and at y 760
// to 768 - 18 = 750. For the desktop starting at y -200, the bottom edge is -200 + 1224 = 1024, so
// y 1038 becomes 1006.
TEST(TooltipGeometry, SitsBelowTheCursorAndKeepsInsideRightAndBottomEdges) {
  const QRect desktop(0, 0, 1024, 768);
  const struct {
    const char* why;
    QPoint cursor;
    QRect desk;
    QRect expected;  // label 60 x 13
  } cases[] = {
      {"free", {100, 100}, desktop, {98, 118, 68, 18}},
      {"10 px from the right", {1014, 100}, desktop, {956, 118, 68, 18}},
      {"just fits on the right", {958, 100}, desktop, {956, 118, 68, 18}},
      {"near the bottom", {100, 760}, desktop, {98, 750, 68, 18}},
      {"bottom right corner", {1023, 767}, desktop, {956, 750, 68, 18}},
      {"left and top edges are left alone", {0, -30}, desktop, {-2, -12, 68, 18}},
      {"desktop reaching left of 0", {1014, 100}, {-1280, 0, 2304, 1024}, {956, 118, 68, 18}},
      {"desktop reaching above 0", {100, 1020}, {0, -200, 1024, 1224}, {98, 1006, 68, 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(TooltipGeometry(c.cursor, QSize(60, 13), c.desk), c.expected);
  }
  // The 60-pixel label at (100, 100) covers x 98..165 from y 118.
  const QRect r = TooltipGeometry({100, 100}, {60, 13}, desktop);
  // QRect::right is left + width - 1, so 98 + 68 - 1 = 165.
  EXPECT_EQ(r.left(), 98);
  EXPECT_EQ(r.right(), 165);
  EXPECT_EQ(r.top(), 118);
}

// Installs an environment whose callbacks read cursor_, active_ and desktop_ each time they run. A
// test can therefore change these after SetUp, before or while a tooltip shows.
class TooltipWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_.setWindowTitle(QStringLiteral("owner"));
    active_ = &owner_;
    SetTooltipEnvironment({[this] { return cursor_; }, [this] { return active_.data(); },
                           [this] { return desktop_; }});
  }
  void TearDown() override {
    HideTooltip();
    SetTooltipEnvironment({});
  }

  // ShowTooltip always answers true; what counts is the window it leaves.
  QWidget* Show(const QString& text, const QFont* font = nullptr) {
    ShowTooltip(text, &owner_, font);
    return CurrentTooltipWindow();
  }

  QWidget owner_;
  QWidget other_;
  // A QPointer, so it reads null once the widget it points to is deleted, as in the owner-deletion
  // test.
  QPointer<QWidget> active_;
  QPoint cursor_{100, 100};
  QRect desktop_{0, 0, 1024, 768};
};

// Checks the label placement: it sits at (3, 2) and is sized to the text's advance and the font
// height. The window adds 8 by 5 around it, and the given 15-pixel font is carried onto the label.
TEST_F(TooltipWindow, ShowsTheTextInLblTipBelowTheCursor) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(15);
  QWidget* tip = Show(QStringLiteral("Open a ROM"), &font);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->isVisible());
  auto* label = tip->findChild<QLabel*>(QStringLiteral("lblTip"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("Open a ROM"));
  EXPECT_EQ(label->pos(), QPoint(3, 2));
  const QFontMetrics metrics(font);
  EXPECT_EQ(label->size(), QSize(metrics.horizontalAdvance(label->text()), metrics.height()));
  EXPECT_EQ(tip->geometry(), QRect(98, 118, label->width() + 8, label->height() + 5));
  EXPECT_EQ(label->font().pixelSize(), 15);
}

// Each case pairs the stored text with the text shown. A doubled ampersand shows as one, a single
// ampersand before a letter is dropped, and a trailing one stays. The label's width follows the
// shown text.
TEST_F(TooltipWindow, ShowsAmpersandsAsALabelDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Opens the Sonic && Knuckles Lock-On ROM Creator.",
       "Opens the Sonic & Knuckles Lock-On ROM Creator."},
      {"&Save", "Save"},
      {"Trailing &", "Trailing &"},
      {"&&&&", "&&"},
  };
  for (const auto& [stored, shown] : cases) {
    QWidget* tip = Show(QString::fromLatin1(stored), nullptr);
    ASSERT_NE(tip, nullptr);
    auto* label = tip->findChild<QLabel*>(QStringLiteral("lblTip"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromLatin1(shown)) << stored;
    EXPECT_EQ(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
  }
}

// Checks that the tooltip is a top-level Qt::ToolTip window with no parent, no frame, and that it
// shows without being activated.
TEST_F(TooltipWindow, IsAFramelessToolWindowThatDoesNotTakeTheFocus) {
  QWidget* tip = Show(QStringLiteral("Save"));
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->isWindow());
  EXPECT_EQ(tip->windowType(), Qt::ToolTip);
  EXPECT_TRUE(tip->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(tip->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(tip->parentWidget(), nullptr);
}

// Near the bottom-right corner of a 400 x 300 desktop, the window ends exactly on both edges.
TEST_F(TooltipWindow, IsPulledInsideTheDesktopsRightAndBottomEdges) {
  desktop_ = QRect(0, 0, 400, 300);
  cursor_ = QPoint(395, 295);
  QWidget* tip = Show(QStringLiteral("Exit"));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->geometry().left() + tip->width(), 400);
  EXPECT_EQ(tip->geometry().top() + tip->height(), 300);
}

// Checks the window's frame colours. The top and left lines are Midlight, and the right and bottom
// lines are Shadow. The inside is ToolTipBase, and the text colour is the application's
// ToolTipText.
TEST_F(TooltipWindow, DrawsTheTooltipColoursAndItsOnePixelFrame) {
  QWidget* tip = Show(QStringLiteral("Window"));
  ASSERT_NE(tip, nullptr);
  const QImage image = tip->grab().toImage();
  const int w = image.width(), h = image.height();
  const QPalette pal = tip->palette();
  const QRgb light = pal.color(QPalette::Midlight).rgb();
  const QRgb dark = pal.color(QPalette::Shadow).rgb();
  EXPECT_EQ(image.pixel(0, 0), light);
  EXPECT_EQ(image.pixel(w / 2, 0), light);
  EXPECT_EQ(image.pixel(0, h / 2), light);
  EXPECT_EQ(image.pixel(w - 1, 0), dark);  // the right line is drawn after the top
  EXPECT_EQ(image.pixel(w - 1, h / 2), dark);
  EXPECT_EQ(image.pixel(0, h - 1), dark);  // the bottom line after the left
  EXPECT_EQ(image.pixel(w / 2, h - 1), dark);
  EXPECT_EQ(image.pixel(1, 1), pal.color(QPalette::ToolTipBase).rgb());
  EXPECT_EQ(pal.color(QPalette::WindowText), QApplication::palette().color(QPalette::ToolTipText));
}

// The tooltip learns that another window became active only through the active-window callback, so
// it has to check repeatedly. It must stay for at least 250 ms while its owner is active and go
// within 1000 ms once it is not.
TEST_F(TooltipWindow, GoesWhenAnotherWindowBecomesActive) {
  QPointer<QWidget> tip = Show(QStringLiteral("Rom"));
  ASSERT_TRUE(tip);
  QTest::qWait(250);  // the owner stays active: the tooltip stays
  ASSERT_EQ(CurrentTooltipWindow(), tip.data());
  EXPECT_TRUE(tip->isVisible());

  active_ = &other_;
  EXPECT_TRUE(QTest::qWaitFor([] { return CurrentTooltipWindow() == nullptr; }, 1000));
  EXPECT_TRUE(!tip || !tip->isVisible());
}

// Deleting the owner also clears active_, and the tooltip must disappear within a second.
TEST_F(TooltipWindow, GoesWhenItsOwnerIsDestroyed) {
  auto* owner = new QWidget;
  active_ = owner;
  ShowTooltip(QStringLiteral("Rom"), owner, nullptr);
  ASSERT_NE(CurrentTooltipWindow(), nullptr);
  delete owner;
  EXPECT_TRUE(QTest::qWaitFor([] { return CurrentTooltipWindow() == nullptr; }, 1000));
}

// Runs once for the frame point (1, 1) and once for the label's centre. In both cases the tooltip
// is gone right after the move.
TEST_F(TooltipWindow, GoesWhenTheMouseMovesOverItOrItsLabel) {
  for (const bool overLabel : {false, true}) {
    SCOPED_TRACE(overLabel ? "label" : "frame");
    QWidget* tip = Show(QStringLiteral("Savestate"));
    ASSERT_NE(tip, nullptr);
    auto* label = tip->findChild<QLabel*>(QStringLiteral("lblTip"));
    QTest::mouseMove(tip, overLabel ? label->geometry().center() : QPoint(1, 1));
    EXPECT_EQ(CurrentTooltipWindow(), nullptr);
  }
}

// A second Show replaces the first window with a new one. HideTooltip may be called again when no
// tooltip shows.
TEST_F(TooltipWindow, OneAtATimeAndHideTooltipIsSafeWhenNoneShows) {
  QPointer<QWidget> first = Show(QStringLiteral("One"));
  QWidget* second = Show(QStringLiteral("Two"));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first.data());
  EXPECT_TRUE(!first || !first->isVisible());
  HideTooltip();
  EXPECT_EQ(CurrentTooltipWindow(), nullptr);
  EXPECT_NO_THROW(HideTooltip());
}

}  // namespace
}  // namespace tolvar
