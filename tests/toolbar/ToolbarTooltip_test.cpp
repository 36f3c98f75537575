// The toolbar's side of tooltips: shown after the delay while the cursor stays, hidden on leaving.
#include "tests/toolbar/ToolbarTestSupport.h"

#include "toolbar/frmTooltip.h"

#include <QLabel>

namespace tolvar::testing {
namespace {

class ToolbarTooltipTest : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    TooltipEnvironment env;  // the real active window: the toolbar hands it over as owner
    env.cursorPos = [] { return QPoint(100, 100); };
    env.desktop = [] { return QRect(0, 0, 1024, 768); };
    SetTooltipEnvironment(env);
    AddButtons(2);
    tb->SetButtonToolTipText(1, QStringLiteral("Open a ROM"));
  }
  void TearDown() override {
    HideTooltip();
    SetTooltipEnvironment({});
    ToolbarTest::TearDown();
  }
};

TEST_F(ToolbarTooltipTest, ShownOnceAfterTheDelayAndHiddenWhenTheMouseMovesOn) {
  Move(12, 12);
  ASSERT_TRUE(QTest::qWaitFor([] { return CurrentTooltipWindow() != nullptr; }, 3000));
  const auto* tip = qobject_cast<frmTooltip*>(CurrentTooltipWindow());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Label()->text(), QStringLiteral("Open a ROM"));
  EXPECT_FALSE(tb->TipTimerActive()) << "at most once per entry";
  Move(150, 12);
  EXPECT_EQ(CurrentTooltipWindow(), nullptr);
}

TEST_F(ToolbarTooltipTest, NotShownWhenTheCursorLeftTheWindow) {
  Move(12, 12);
  cursorOver = false;
  QTest::qWait(1200);
  EXPECT_EQ(CurrentTooltipWindow(), nullptr);
  EXPECT_EQ(tb->HotIndex(), 0);
}

}  // namespace
}  // namespace tolvar::testing
