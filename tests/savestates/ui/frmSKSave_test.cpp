// frmSKSave: the special stage in a Sonic & Knuckles savestate's memory on the sphere grid.
#include "savestates/windows/frmSKSave.h"
#include "editors/grid/SphereGrid.h"
#include "editors/grid/SphereTools.h"
#include "tests/savestates/ui/SavestateTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

class SKSaveTest : public test::SavestateWindowTest, public testing::WithParamInterface<bool> {
 protected:
  bool KGen() const { return GetParam(); }
  std::uint64_t At(std::uint64_t genecystOffset) const {
    return genecystOffset - (KGen() ? 0x3E0 : 0);
  }
  frmSKSave& OpenState() {
    Bytes state = test::MakeSavestate("SM&K", KGen());
    state[At(0x11578)] = 3;  // row 0, column 0: a star bumper
    state[At(0x11977)] = 4;  // row 31, column 31: a ring
    return Open<frmSKSave>(state, KGen());
  }
  void Press(SphereGrid& grid, int cell, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(&grid, button, {}, grid.CellRect(cell).center());
  }
};

TEST_P(SKSaveTest, GridShowsTheLayoutAtRam0xF100) {
  frmSKSave& window = OpenState();
  EXPECT_EQ(window.KGenLayout(), KGen());
  const Bytes file = Saved();
  const Bytes expected(file.begin() + At(0x11578), file.begin() + At(0x11578) + 1024);
  EXPECT_EQ(window.picBonusRound->Codes(), expected);
  EXPECT_EQ(window.picBonusRound->Code(0), 3);
  EXPECT_EQ(window.picBonusRound->Code(1023), 4);
  EXPECT_FALSE(window.picBonusRound->ArrowShown());
  EXPECT_TRUE(test::StatusText(main_).isEmpty()) << test::StatusText(main_).toStdString();
}

TEST_P(SKSaveTest, AllSixToolsFromTheStartAndYellowNeedsNoHiddenStep) {
  frmSKSave& window = OpenState();
  ASSERT_NE(window.tlbObject(), nullptr);
  tolvar::_asxToolbar& bar = *window.tlbObject()->Toolbar();
  ASSERT_EQ(bar.ButtonCount(), 6);
  const char* const keys[] = {"Empty", "Blue", "Red", "Yellow", "Star", "Ring"};
  for (int button = 1; button <= 6; ++button) {
    EXPECT_EQ(bar.ButtonKey(button), QLatin1String(keys[button - 1]));
    EXPECT_TRUE(bar.ButtonVisible(button)) << keys[button - 1];
  }
  EXPECT_TRUE(bar.ButtonChecked(1));
  bar.ForceClick(QStringLiteral("Yellow"));
  Press(*window.picBonusRound, 1023);
  Press(*window.picBonusRound, 0, Qt::RightButton);  // only the left button paints
  EXPECT_EQ(window.picBonusRound->Code(1023), 5);
  EXPECT_EQ(window.picBonusRound->Code(0), 3);
  const Bytes before = Saved();
  test::Press(window, QStringLiteral("Save"));
  Bytes expected = before;
  expected[At(0x11977)] = 5;
  EXPECT_EQ(Saved(), expected);
}

TEST_P(SKSaveTest, ClosingAfterPlacementsAsksNothingAndWritesNothing) {
  frmSKSave& window = OpenState();
  const Bytes before = Saved();
  window.picBonusRound->setFocus();
  QTest::keyClick(window.picBonusRound, Qt::Key_2);  // the "Blue" tool from the keyboard
  QTest::keyClick(window.picBonusRound, Qt::Key_Space);
  EXPECT_EQ(window.picBonusRound->Code(0), 2);
  QPointer<frmSKSave> alive(&window);
  window.setAttribute(Qt::WA_DeleteOnClose);
  test::Press(window, QStringLiteral("Exit"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(Saved(), before);
}

TEST_P(SKSaveTest, Screenshot) {
  frmSKSave& window = OpenState();
  window.resize(window.sizeHint());
  test::MaybeScreenshot(window, QStringLiteral("frmSKSave-") +
                                    (KGen() ? QStringLiteral("kgen") : QStringLiteral("genecyst")));
  EXPECT_TRUE(window.picBonusRound->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SKSaveTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "KGen" : "Genecyst"; });

}  // namespace
}  // namespace zelvane
