// The Window menu: arranging real child windows, and the list of open ones.
#include "app/frmMain.h"
#include "tests/support/UiTestSupport.h"
#include "ui/widgets/MdiArrange.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// count windows tiled into an area, with the placement each one expects.
struct TileCase {
  int count;
  bool horizontal;
  QList<QRect> expected;
};

TEST(TileRects, StripsForFewWindowsAndAGridForMore) {
  const QRect area(0, 0, 600, 400);
  // In a 600 x 400 area, two or three windows get strips or columns. Four horizontal windows fill
  // a 2 x 2 grid column by column. Five vertical ones put 2 windows of width 300 in the top row
  // and 3 of width 200 below.
  const TileCase cases[] = {
      {0, true, {}},
      {1, false, {area}},
      {2, true, {QRect(0, 0, 600, 200), QRect(0, 200, 600, 200)}},
      {3, false, {QRect(0, 0, 200, 400), QRect(200, 0, 200, 400), QRect(400, 0, 200, 400)}},
      {4,
       true,
       {QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 200),
        QRect(300, 200, 300, 200)}},
      {5,
       false,
       {QRect(0, 0, 300, 200), QRect(300, 0, 300, 200), QRect(0, 200, 200, 200),
        QRect(200, 200, 200, 200), QRect(400, 200, 200, 200)}},
  };
  for (const TileCase& c : cases) {
    EXPECT_EQ(TileRects(c.count, c.horizontal, area), c.expected)
        << c.count << (c.horizontal ? " horizontal" : " vertical");
  }
}

TEST(TileRects, AlwaysFillsTheAreaWithoutOverlap) {
  // 641 x 397 does not divide evenly. For 1 to 12 windows the rectangles stay inside the area, do
  // not overlap, and their areas add up to 641 * 397, so leftover pixels are handed out rather
  // than lost.
  const QRect area(10, 20, 641, 397);  // sizes that do not divide evenly
  for (const bool horizontal : {true, false}) {
    for (int count = 1; count <= 12; ++count) {
      const QList<QRect> rects = TileRects(count, horizontal, area);
      ASSERT_EQ(rects.size(), count);
      long covered = 0;
      for (qsizetype i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(area.contains(rects[i]));
        covered += static_cast<long>(rects[i].width()) * rects[i].height();
        for (qsizetype j = i + 1; j < rects.size(); ++j) {
          EXPECT_FALSE(rects[i].intersects(rects[j])) << count << " windows";
        }
      }
      EXPECT_EQ(covered, static_cast<long>(area.width()) * area.height()) << count;
    }
  }
}

class WindowMenuTest : public ::testing::Test {
 protected:
  // Three plain label windows of 300 x 200. One title holds "&", to check how menu text escapes
  // it.
  void SetUp() override {
    main_.resize(900, 700);
    main_.show();
    for (const char* title :
         {"Sonic 2 ROM Hacking - s2.bin", "Number Converter", "Sonic K ROM Hacking - S&K.bin"}) {
      auto* content = new QLabel(QLatin1String(title));
      content->setWindowTitle(QLatin1String(title));
      children_ << main_.AddChildWindow(content);
      children_.back()->resize(300, 200);
    }
  }

  [[nodiscard]] QRect Viewport() const { return main_.Workspace()->viewport()->rect(); }
  // Triggers the Window menu action whose index is the arrangement's enum value, as a user click
  // would.
  void Choose(WindowArrangement arrangement) {
    main_.mnuWindowArrangement[static_cast<int>(arrangement)]->trigger();
  }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  frmMain main_;
  QList<QMdiSubWindow*> children_;
};

TEST_F(WindowMenuTest, TileHorizontallyStacksFullWidthStrips) {
  Choose(WindowArrangement::TileHorizontal);
  int top = 0;
  QList<QRect> placed;
  for (QMdiSubWindow* child : children_) placed << child->geometry();
  std::sort(placed.begin(), placed.end(),
            [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  // Sorted by top, each strip spans the full width and starts right after the one above it. The
  // last one ends at the viewport height, with no gap.
  for (const QRect& rect : placed) {
    EXPECT_EQ(rect.left(), 0);
    EXPECT_EQ(rect.width(), Viewport().width());
    EXPECT_EQ(rect.top(), top);
    EXPECT_NEAR(rect.height(), Viewport().height() / 3, 1);
    top = rect.bottom() + 1;
  }
  EXPECT_EQ(top, Viewport().height());
}

TEST_F(WindowMenuTest, TileVerticallyPutsFullHeightColumnsSideBySide) {
  // A maximised child must come back to normal size when tiled.
  children_[1]->showMaximized();
  Choose(WindowArrangement::TileVertical);
  QList<int> lefts;
  for (QMdiSubWindow* child : children_) {
    EXPECT_FALSE(child->isMaximized());
    EXPECT_EQ(child->geometry().top(), 0);
    EXPECT_EQ(child->height(), Viewport().height());
    EXPECT_NEAR(child->width(), Viewport().width() / 3, 1);
    lefts << child->x();
  }
  std::sort(lefts.begin(), lefts.end());
  EXPECT_EQ(lefts.front(), 0);
  EXPECT_NEAR(lefts[1], Viewport().width() / 3, 1);
  // The active window takes the first place.
  EXPECT_EQ(main_.Workspace()->activeSubWindow()->x(), 0);
}

TEST_F(WindowMenuTest, CascadeStepsEachWindowDownAndRightWithTheActiveInFront) {
  // Maximising child 2 comes between two activations of child 0, so Cascade has to restore child 2
  // while keeping child 0 active.
  main_.Workspace()->setActiveSubWindow(children_[0]);
  children_[2]->showMaximized();
  main_.Workspace()->setActiveSubWindow(children_[0]);
  Choose(WindowArrangement::Cascade);
  QList<QMdiSubWindow*> byTop = children_;
  std::sort(byTop.begin(), byTop.end(),
            [](QMdiSubWindow* a, QMdiSubWindow* b) { return a->y() < b->y(); });
  EXPECT_EQ(byTop.front()->pos(), QPoint(0, 0));
  const int step = byTop[1]->y() - byTop[0]->y();
  EXPECT_GT(step, 0);
  // Window i sits at (step * i, step * i), and all windows share one size. The lowest window
  // reaches the viewport bottom and is the active one, on top of the stacking order.
  for (qsizetype i = 0; i < byTop.size(); ++i) {
    EXPECT_FALSE(byTop[i]->isMaximized());
    EXPECT_EQ(byTop[i]->pos(), QPoint(step, step) * static_cast<int>(i));
    EXPECT_EQ(byTop[i]->size(), byTop[0]->size());
  }
  EXPECT_EQ(byTop.back()->geometry().bottom(), Viewport().bottom());
  EXPECT_EQ(byTop.back(), children_[0]) << "the active window comes to the front";
  EXPECT_EQ(main_.Workspace()->subWindowList(QMdiArea::StackingOrder).back(), children_[0]);
}

TEST_F(WindowMenuTest, ArrangeIconsLinesMinimisedWindowsAlongTheBottom) {
  children_[0]->showMinimized();
  children_[2]->showMinimized();
  // The minimised windows are first moved apart; Icons must line them up along the bottom from x
  // 0, side by side.
  children_[0]->move(400, 100);
  children_[2]->move(50, 20);
  Choose(WindowArrangement::Icons);
  QList<int> lefts;
  for (QMdiSubWindow* icon : {children_[0], children_[2]}) {
    EXPECT_EQ(icon->geometry().bottom(), Viewport().bottom());
    lefts << icon->x();
  }
  std::sort(lefts.begin(), lefts.end());
  EXPECT_EQ(lefts[0], 0);
  EXPECT_EQ(lefts[1], children_[0]->width());

  // Tiling keeps the row of icons clear.
  Choose(WindowArrangement::TileHorizontal);
  EXPECT_EQ(children_[1]->geometry().top(), 0);
  // The normal window fills from the top down to just above the row of icons.
  EXPECT_EQ(children_[1]->geometry().bottom() + 1,
            Viewport().bottom() + 1 - children_[0]->height());
}

TEST_F(WindowMenuTest, ListsTheOpenWindowsAndActivatesTheChosenOne) {
  main_.Workspace()->setActiveSubWindow(children_[2]);
  main_.RefreshWindowList();
  QList<QAction*> items = main_.mnuWindow->actions();
  // 4 arrangement items, a separator, and one numbered item per open window. "&" in a title is
  // doubled so it shows literally, and the active window's item is checked.
  ASSERT_EQ(items.size(), 4 + 1 + 3);
  EXPECT_TRUE(items[4]->isSeparator());
  EXPECT_EQ(items[5]->text(), QStringLiteral("&1 Sonic 2 ROM Hacking - s2.bin"));
  EXPECT_EQ(items[6]->text(), QStringLiteral("&2 Number Converter"));
  EXPECT_EQ(items[7]->text(), QStringLiteral("&3 Sonic K ROM Hacking - S&&K.bin"));
  EXPECT_FALSE(items[5]->isChecked());
  EXPECT_TRUE(items[7]->isChecked());

  items[5]->trigger();
  EXPECT_EQ(main_.Workspace()->activeSubWindow(), children_[0]);

  children_[1]->close();
  main_.RefreshWindowList();
  items = main_.mnuWindow->actions();
  // After a window closes, the later items are renumbered: the Knuckles window moves from &3 to
  // &2.
  ASSERT_EQ(items.size(), 4 + 1 + 2);
  EXPECT_EQ(items[6]->text(), QStringLiteral("&2 Sonic K ROM Hacking - S&&K.bin"));
}

TEST_F(WindowMenuTest, PopsUpWithoutBlockingAndListsTheWindowsAsItOpens) {
  // The menu shows without blocking and fills its window list as it opens, with no separate
  // RefreshWindowList call.
  main_.PopupWindowMenu(main_.mapToGlobal(QPoint(40, 40)));
  EXPECT_TRUE(main_.mnuWindow->isVisible());
  EXPECT_EQ(main_.mnuWindow->actions().size(), 4 + 1 + 3);
  main_.mnuWindow->hide();
}

TEST_F(WindowMenuTest, NoWindowsLeavesOnlyTheArrangements) {
  for (QMdiSubWindow* child : children_) child->close();
  main_.RefreshWindowList();
  // With no windows open, neither the separator nor any window item is left.
  EXPECT_EQ(main_.mnuWindow->actions().size(), 4);
}

}  // namespace
}  // namespace zelvane
