// The sphere grid and its tools on their own, as another window reuses them: painting from the
// codes, the cell under a point, the arrow, and placing with or without a checked tool.
#include "editors/grid/SphereGrid.h"
#include "editors/grid/SphereTools.h"
#include "tests/editors/ui/EditorTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Members are built in declaration order, so owner_ exists before tools_ takes its address. The
// grid is made a child of owner_ and is deleted with it. Showing owner_ lets grab() and mouse
// clicks reach the grid.
class SphereGridTest : public ::testing::Test {
 protected:
  SphereGridTest() : tools_(&owner_, QStringLiteral(":/editors/toolbar/frmS3.tlbObject.tolvar")) {
    grid_ = new SphereGrid(&owner_);
    owner_.show();
  }
  // Grabs only the one cell's rectangle, so two cells can be compared pixel for pixel whatever
  // their position.
  QImage CellImage(int cell) { return grid_->grab(grid_->CellRect(cell)).toImage(); }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  QWidget owner_;
  SphereTools tools_;
  SphereGrid* grid_ = nullptr;
};

TEST_F(SphereGridTest, PaintsKnownCodesAndShowsOthersBlank) {
  Bytes codes(1024, 0);
  codes[0] = 0x02;
  codes[1] = 0x07;
  codes[2] = 0xFF;
  grid_->SetCodes(codes);
  // 32 cells of 12 pixels make 384; a 2-pixel border on each side makes 388. The same 2-pixel
  // offset drives every CellAt case below.
  EXPECT_EQ(grid_->size(), QSize(388, 388)) << "32 cells of 12 pixels and a border";
  // Cell 2 holds 0xFF, which the grid does not draw. Cells 3 and 4 hold 0x00, the empty code.
  const QImage blank = CellImage(2);
  EXPECT_EQ(CellImage(1), CellImage(3)) << "an unknown code is drawn as an empty cell";
  EXPECT_EQ(blank, CellImage(4));
  EXPECT_NE(CellImage(0), CellImage(2)) << "a blue sphere is drawn";
  EXPECT_EQ(grid_->Code(1), 0x07) << "and the unknown code is kept";
  EXPECT_EQ(grid_->Code(2), 0xFF);
}

TEST_F(SphereGridTest, CellUnderAPointAndItsBox) {
  // Each case is traced as (x - 2) / 12 for the column, the same for the row, then row * 32 +
  // column. For example, (385, 385) gives 383 / 12 = 31 on both axes, so 31 * 32 + 31 = 1023. (26,
  // 26) gives row 2 and column 2, so cell 66. Points on the 2-pixel border, or at 386 and beyond,
  // give -1.
  const std::pair<QPoint, int> cases[] = {
      {{2, 2}, 0},  {{13, 2}, 0},     {{14, 2}, 1},     {{385, 385}, 1023},
      {{0, 0}, -1}, {{386, 100}, -1}, {{100, 386}, -1}, {{2 + 12 * 2, 2 + 12 * 2}, 66},
  };
  for (const auto& [point, cell] : cases) {
    EXPECT_EQ(grid_->CellAt(point), cell) << point.x() << "," << point.y();
  }
  // The last cell starts at 2 + 31 * 12 = 374 on both axes.
  EXPECT_EQ(grid_->CellRect(1023), QRect(374, 374, 12, 12));
}

TEST_F(SphereGridTest, ArrowTakesAKnownFacingAndKeepsItsPictureForAnother) {
  const QImage plain = CellImage(66);
  // A lower-case facing is taken as its upper-case form. The later 'X' is refused and leaves both
  // the facing and the drawn picture unchanged.
  grid_->SetArrow(66, 'd');
  EXPECT_EQ(grid_->ArrowFacing(), 'D');
  const QImage down = CellImage(66);
  EXPECT_NE(down, plain);
  grid_->SetArrow(66, 'X');
  EXPECT_EQ(grid_->ArrowFacing(), 'D');
  EXPECT_EQ(CellImage(66), down);
  grid_->SetArrow(66, 'L');
  EXPECT_NE(CellImage(66), down);
  grid_->HideArrow();
  EXPECT_FALSE(grid_->ArrowShown());
  EXPECT_EQ(CellImage(66), plain);
}

TEST_F(SphereGridTest, PlacingNeedsACheckedToolAndIsOneUndoableStep) {
  grid_->SetCodes(Bytes(1024, 0));
  // The spy is attached after SetCodes, so only placements are counted.
  QSignalSpy changed(grid_, &SphereGrid::CellChanged);
  ASSERT_NE(tools_.tlbObject, nullptr);
  // Button 1 is unchecked so that no tool is checked. Place must then refuse, leave the cell alone
  // and record no history.
  tools_.tlbObject->Toolbar()->SetButtonChecked(1, false);
  EXPECT_FALSE(tools_.CheckedCode());
  EXPECT_FALSE(tools_.Place(*grid_, 5));
  EXPECT_EQ(grid_->Code(5), 0x00);
  EXPECT_EQ(tools_.History().count(), 0);

  tools_.SelectTool(6);
  EXPECT_EQ(tools_.CheckedCode(), std::optional<std::uint8_t>(0x04));
  EXPECT_TRUE(tools_.Place(*grid_, 5));
  // The second Place still reports success, but because the code is unchanged it adds neither an
  // undo step nor a CellChanged signal.
  EXPECT_TRUE(tools_.Place(*grid_, 5)) << "the same code again";
  EXPECT_EQ(tools_.History().count(), 1) << "repainting a cell with its own code is no step";
  EXPECT_EQ(changed.count(), 1);
  tools_.History().undo();
  EXPECT_EQ(grid_->Code(5), 0x00);
  tools_.History().redo();
  EXPECT_EQ(grid_->Code(5), 0x04);

  // All six tools for a window that offers yellow from the start.
  tools_.SelectTool(4);
  EXPECT_EQ(tools_.CheckedCode(), std::optional<std::uint8_t>(0x04)) << "hidden: not chosen";
  tools_.SetYellowVisible(true);
  tools_.SelectTool(4);
  EXPECT_EQ(tools_.CheckedCode(), std::optional<std::uint8_t>(0x05));
}

TEST_F(SphereGridTest, OnlyALeftPressAsksForAPlacement) {
  QSignalSpy activated(grid_, &SphereGrid::CellActivated);
  const QPoint last = grid_->CellRect(1023).center();
  QTest::mouseClick(grid_, Qt::RightButton, {}, last);
  // QTest treats a null point as the widget centre, so (1, 1) is used to land inside the 2-pixel
  // border, where CellAt is -1.
  QTest::mouseClick(grid_, Qt::LeftButton, {}, QPoint(1, 1));  // (0, 0) means the centre
  EXPECT_EQ(activated.count(), 0) << "a right press, or a press on the border";
  QTest::mouseClick(grid_, Qt::LeftButton, {}, last);
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated[0][0].toInt(), 1023);
  EXPECT_EQ(grid_->CursorCell(), 1023) << "the keyboard cursor follows the mouse";
}

}  // namespace
}  // namespace zelvane
