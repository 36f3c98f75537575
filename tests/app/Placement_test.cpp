// The main window's placement across starts, and closing with child windows open.
#include "app/WindowPlacement.h"
#include "app/frmMain.h"
#include "tests/support/UiTestSupport.h"
#include "ui/platform/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Reads a StartPos key. "(none)" marks a key that was never written, so a test can tell an absent
// key from an empty one.
QString Stored(const char* key) {
  return GetSetting(QStringLiteral("StartPos"), QLatin1String(key), QStringLiteral("(none)"));
}

void Store(const char* key, const QString& value) {
  SaveSetting(QStringLiteral("StartPos"), QLatin1String(key), value);
}

// A stored normal placement, each value as the settings hold it (numbers or not).
void StorePlacement(const char* top, const char* left, const char* width, const char* height) {
  Store("Top", QString::fromLatin1(top));
  Store("Left", QString::fromLatin1(left));
  Store("Width", QString::fromLatin1(width));
  Store("Height", QString::fromLatin1(height));
}

// Uses the primary screen's full geometry, not its available area, which is what the centring
// checks below use.
QRect Primary() {
  return QGuiApplication::primaryScreen()->geometry();
}

// Settings are isolated per test, so a placement stored by one frmMain is read back only by a
// later frmMain in the same test.
class PlacementTest : public ::testing::Test {
 protected:
  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
};

TEST_F(PlacementTest, FirstStartIsDefaultSizeCentredAndNormal) {
  frmMain main;
  main.Start();
  // The default size is 11520 by 9795 twips. Centring is checked to within one pixel to allow for
  // halving an odd difference.
  const QSize size(TwipsToPixelsX(11520), TwipsToPixelsY(9795));
  EXPECT_EQ(main.size(), size);
  EXPECT_NEAR(main.x(), (Primary().width() - size.width()) / 2, 1);
  EXPECT_NEAR(main.y(), (Primary().height() - size.height()) / 2, 1);
  EXPECT_FALSE(main.isMaximized());
  EXPECT_FALSE(main.isMinimized());
}

// The expected positions are centring in twips: (19200 - 11520) / 2 = 3840, and (14400 - 9795) / 2
// = 2302 with the half dropped. Each is added to the screen's own left and top, e.g. -1500 + 2302
// = 802.
TEST_F(PlacementTest, DefaultsCentreOnThePrimaryScreenWhereverItLiesOnTheDesktop) {
  struct {
    QRect screen;  // twips
    int left, top;
  } const cases[] = {
      {QRect(0, 0, 19200, 14400), 3840, 2302},
      // A primary screen right of another one, and one placed above the desktop's top edge.
      {QRect(28800, 0, 19200, 14400), 28800 + 3840, 2302},
      {QRect(-19200, -1500, 19200, 14400), -19200 + 3840, -1500 + 2302},
  };
  for (const auto& c : cases) {
    // With nothing stored, ReadStartPos takes a screen rectangle in twips and returns these
    // defaults in the normal state.
    const StartPos pos = ReadStartPos(c.screen);
    EXPECT_EQ(pos.left, c.left) << c.screen.x();
    EXPECT_EQ(pos.top, c.top) << c.screen.y();
    EXPECT_EQ(pos.width, 11520);
    EXPECT_EQ(pos.height, 9795);
    EXPECT_EQ(pos.state, PlacementState::Normal);
  }
}

TEST_F(PlacementTest, NormalCloseStoresThePlacementTheNextStartRestores) {
  // Left and Top place the outer frame; Width and Height are the window's own size.
  const QRect placed(40, 30, 600, 420);
  {
    frmMain main;
    main.Start();
    main.move(placed.topLeft());
    main.resize(placed.size());
    // close() returns true when the close is accepted; leaving the block destroys the window
    // before the settings are read.
    ASSERT_TRUE(main.close());
  }
  // Pixel values are stored converted to twips as decimal text. WindowState 0 is normal, while the
  // maximised and minimised cases store 2 and 1.
  EXPECT_EQ(Stored("Top"), QString::number(PixelsToTwipsY(placed.y())));
  EXPECT_EQ(Stored("Left"), QString::number(PixelsToTwipsX(placed.x())));
  EXPECT_EQ(Stored("Width"), QString::number(PixelsToTwipsX(placed.width())));
  EXPECT_EQ(Stored("Height"), QString::number(PixelsToTwipsY(placed.height())));
  EXPECT_EQ(Stored("WindowState"), QStringLiteral("0"));
  frmMain again;
  again.Start();
  EXPECT_EQ(QRect(again.pos(), again.size()), placed);
}

TEST_F(PlacementTest, MaximisedCloseKeepsTheLastNormalPlacement) {
  // A normal placement is stored first. A maximised close writes state 2 and leaves Top and Width
  // as they were, so returning to normal later restores that stored rectangle.
  StorePlacement("600", "900", "7500", "6000");
  {
    frmMain main;
    main.Start();
    main.showMaximized();
    ASSERT_TRUE(main.isMaximized());
    ASSERT_TRUE(main.close());
  }
  EXPECT_EQ(Stored("WindowState"), QStringLiteral("2"));
  EXPECT_EQ(Stored("Top"), QStringLiteral("600"));
  EXPECT_EQ(Stored("Width"), QStringLiteral("7500"));

  frmMain again;
  again.Start();
  EXPECT_TRUE(again.isMaximized());
  again.showNormal();
  EXPECT_EQ(QRect(again.pos(), again.size()), QRect(TwipsToPixelsX(900), TwipsToPixelsY(600),
                                                    TwipsToPixelsX(7500), TwipsToPixelsY(6000)));
}

TEST_F(PlacementTest, MinimisedCloseStoresOnlyTheState) {
  {
    frmMain main;
    main.Start();
    main.showMinimized();
    ASSERT_TRUE(main.isMinimized());
    ASSERT_TRUE(main.close());
  }
  // Only the WindowState key exists afterwards, so a minimised close writes no position or size.
  EXPECT_EQ(settings_.Keys(), QStringList{QStringLiteral("StartPos/WindowState")});
  EXPECT_EQ(Stored("WindowState"), QStringLiteral("1"));
  frmMain again;
  again.Start();
  EXPECT_TRUE(again.isMinimized());
}

TEST_F(PlacementTest, AValueThatIsNotANumberTakesItsDefault) {
  // Left is text and Width is empty, so both fall back: Width to 11520 twips and Left to the
  // centred default. The numeric Top and Height are used, and "max" as the state gives a normal
  // window.
  StorePlacement("1500", "left edge", "", "6000");
  Store("WindowState", QStringLiteral("max"));
  frmMain main;
  main.Start();
  EXPECT_EQ(main.y(), TwipsToPixelsY(1500));
  EXPECT_EQ(main.width(), TwipsToPixelsX(11520));
  EXPECT_NEAR(main.x(), (Primary().width() - TwipsToPixelsX(11520)) / 2, 1);
  EXPECT_EQ(main.height(), TwipsToPixelsY(6000));
  EXPECT_FALSE(main.isMaximized());
}

TEST_F(PlacementTest, AWindowOffEveryScreenComesBackOntoThePrimary) {
  // Top -90000 and Left 2000000 twips put the window off every screen. It must land wholly inside
  // the primary's available area and keep its stored size.
  StorePlacement("-90000", "2000000", "6000", "4500");
  frmMain main;
  main.Start();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(available.contains(QRect(main.pos(), main.size())));
  EXPECT_EQ(main.size(), QSize(TwipsToPixelsX(6000), TwipsToPixelsY(4500)));
}

TEST_F(PlacementTest, AStoredSizeOf0FarOutShowsTheWholeWindow) {
  for (const char* far : {"90000", "99999"}) {
    SCOPED_TRACE(far);
    StorePlacement(far, far, "0", "0");
    frmMain main;
    main.Start();
    // Only after events are processed is the frame at its real size, borders included; that whole
    // frame must then fit the available area.
    QCoreApplication::processEvents();  // the window has its toolbar and its real size
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(main.frameGeometry()))
        << main.x() << "," << main.y() << " " << main.width() << "x" << main.height();
  }
}

struct NumberCase {
  const char* text;
  int expected;
};

TEST(WholeNumberOr, ReadsDecimalTextsAndFallsBackOnAnythingElse) {
  // Surrounding spaces are allowed and a fraction rounds (12.6 gives 13). Trailing units,
  // exponents, nan, inf and empty text all give the fallback, and the largest int is read exactly.
  const NumberCase cases[] = {
      {"11520", 11520},
      {" -397 ", -397},
      {"0", 0},
      {"12.6", 13},
      {"", -1},
      {"abc", -1},
      {"12px", -1},
      {"1e99", -1},
      {"nan", -1},
      {"inf", -1},
      {"2147483647", 2147483647},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(WholeNumberOr(QLatin1String(c.text), -1), c.expected) << c.text;
  }
}

TEST(BringOntoScreens, KeepsAWindowOnAnyScreenAndMovesOneOffThemAll) {
  const QRect left(0, 0, 1000, 800);
  const QRect right(1000, 0, 1000, 800);
  const QList<QRect> screens{left, right};
  const QRect onSecond(1200, 100, 500, 400);
  // A window wholly on the second screen stays put, and so does one with a grabbable corner on the
  // first.
  EXPECT_EQ(BringOntoScreens(onSecond, screens, left), onSecond);
  const QRect partly(-400, -300, 500, 400);  // a corner large enough to grab shows
  EXPECT_EQ(BringOntoScreens(partly, screens, left), partly);
  const QRect sliver(-495, 100, 500, 400);  // only five pixels show
  // With only five pixels showing, x moves to 0, the screen's left edge, keeping y and the size.
  EXPECT_EQ(BringOntoScreens(sliver, screens, left), QRect(0, 100, 500, 400));
  const QRect below(300, 5000, 500, 400);
  // Far below, y becomes 800 - 400 = 400 so the bottom meets the screen's bottom, and x is
  // unchanged.
  EXPECT_EQ(BringOntoScreens(below, screens, left), QRect(300, 400, 500, 400));
  const QRect huge(9000, 9000, 3000, 2000);
  // A window too large for any screen and far away is replaced by the fallback rectangle itself.
  EXPECT_EQ(BringOntoScreens(huge, screens, left), left);
}

// A window gets at least its minimum size, however little was stored: an empty frame just past
// the screen's corner is a whole window off it.
TEST(BringOntoScreens, JudgesByTheSizeTheWindowReallyGets) {
  const QRect screen(0, 0, 1000, 800);
  const QRect empty(1000, 800, 0, 0);
  // An empty frame at the corner grows to the 300 by 200 minimum and is pulled back to 1000 - 300
  // = 700 and 800 - 200 = 600. With no minimum passed the expected size is still 40 by 20.
  EXPECT_EQ(BringOntoScreens(empty, {screen}, screen, QSize(300, 200)), QRect(700, 600, 300, 200));
  EXPECT_EQ(BringOntoScreens(empty, {screen}, screen), QRect(960, 780, 40, 20));
  const QRect edge(990, 100, 0, 0);  // its minimum size would show only ten pixels
  // At x 990 a 300-wide window would show only ten pixels, so it moves to 700. A zero-size frame
  // inside the screen comes back unchanged.
  EXPECT_EQ(BringOntoScreens(edge, {screen}, screen, QSize(300, 200)), QRect(700, 100, 300, 200));
  const QRect inside(100, 100, 0, 0);
  EXPECT_EQ(BringOntoScreens(inside, {screen}, screen, QSize(300, 200)), inside);
}

// A child window that refuses to close, as an editor with unsaved work may.
class StubbornChild : public QLabel {
 protected:
  // Ignoring the close event is how this child refuses to close.
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(PlacementTest, ClosingTheMainWindowClosesItsChildren) {
  frmMain main;
  main.Start();
  // Closed is spied on so the test can count its emissions on an accepted close.
  QSignalSpy closed(&main, &frmMain::Closed);
  main.AddChildWindow(new QLabel(QStringLiteral("one")));
  main.AddChildWindow(new QLabel(QStringLiteral("two")));
  ASSERT_TRUE(main.close());
  // The sub-windows still exist after the close, but each one must be hidden.
  for (const QMdiSubWindow* child : main.Workspace()->subWindowList()) {
    EXPECT_FALSE(child->isVisible());
  }
  EXPECT_EQ(closed.count(), 1);
}

TEST_F(PlacementTest, AChildThatRefusesToCloseKeepsTheMainWindowOpen) {
  frmMain main;
  main.Start();
  QSignalSpy closed(&main, &frmMain::Closed);
  main.AddChildWindow(new StubbornChild);
  // One refusing child makes the whole close fail: the window stays visible, Closed never fires
  // and no WindowState is stored, so placement is saved only when the close goes through.
  EXPECT_FALSE(main.close());
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(closed.count(), 0);
  EXPECT_EQ(Stored("WindowState"), QStringLiteral("(none)"));
}

}  // namespace
}  // namespace zelvane
