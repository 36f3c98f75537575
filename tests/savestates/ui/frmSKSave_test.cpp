// frmSKSave: the special stage in a Sonic & Knuckles savestate's memory on the sphere grid.
#include "savestates/windows/frmSKSave.h"
#include "editors/grid/SphereGrid.h"
#include "editors/grid/SphereStagePanel.h"
#include "editors/grid/SphereTools.h"
#include "editors/windows/frmS3.h"
#include "tests/savestates/ui/SavestateTestSupport.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Each test runs twice, once with the Genecyst layout (false) and once with KGen (true).
class SKSaveTest : public test::SavestateWindowTest, public testing::WithParamInterface<bool> {
 protected:
  bool KGen() const { return GetParam(); }
  // Converts a Genecyst offset to the current layout by taking off 0x3E0 when the layout is KGen.
  std::uint64_t At(std::uint64_t genecystOffset) const {
    return genecystOffset - (KGen() ? 0x3E0 : 0);
  }
  frmSKSave& OpenState() {
    // The grid is 1024 cells read row by row from 0x11578, so the last cell, row 31 and column 31,
    // is 0x11578 + 1023 = 0x11977.
    Bytes state = test::MakeSavestate("SM&K", KGen());
    state[At(0x11578)] = 3;  // row 0, column 0: a star bumper
    state[At(0x11977)] = 4;  // row 31, column 31: a ring
    return Open<frmSKSave>(state, KGen());
  }
  // Presses the given button at the centre of the cell's rectangle, which is enough to paint that
  // cell.
  void Press(SphereGrid& grid, int cell, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(&grid, button, {}, grid.CellRect(cell).center());
  }
};

TEST_P(SKSaveTest, GridShowsTheLayoutAtRam0xF100) {
  frmSKSave& window = OpenState();
  EXPECT_EQ(window.KGenLayout(), KGen());
  const Bytes file = Saved();
  // The grid must hold the file's 1024 bytes unchanged, starting at the shifted offset.
  const Bytes expected(file.begin() + At(0x11578), file.begin() + At(0x11578) + 1024);
  EXPECT_EQ(window.picBonusRound->Codes(), expected);
  EXPECT_EQ(window.picBonusRound->Code(0), 3);
  EXPECT_EQ(window.picBonusRound->Code(1023), 4);
  // A savestate's grid shows no arrow.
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
  // The first tool, "Empty", is checked when the window opens.
  EXPECT_TRUE(bar.ButtonChecked(1));
  bar.ForceClick(QStringLiteral("Yellow"));
  Press(*window.picBonusRound, 1023);
  Press(*window.picBonusRound, 0, Qt::RightButton);  // only the left button paints
  // Yellow paints code 5 on the last cell; the right click leaves the star bumper (3) on cell 0.
  EXPECT_EQ(window.picBonusRound->Code(1023), 5);
  EXPECT_EQ(window.picBonusRound->Code(0), 3);
  const Bytes before = Saved();
  test::Press(window, QStringLiteral("Save"));
  // The save changes one byte only, the last cell's.
  Bytes expected = before;
  expected[At(0x11977)] = 5;
  EXPECT_EQ(Saved(), expected);
}

TEST_P(SKSaveTest, ClosingAfterPlacementsAsksNothingAndWritesNothing) {
  frmSKSave& window = OpenState();
  const Bytes before = Saved();
  window.picBonusRound->setFocus();
  // Key 2 picks the second tool and Space paints the current cell, cell 0, with code 2.
  QTest::keyClick(window.picBonusRound, Qt::Key_2);  // the "Blue" tool from the keyboard
  QTest::keyClick(window.picBonusRound, Qt::Key_Space);
  EXPECT_EQ(window.picBonusRound->Code(0), 2);
  QPointer<frmSKSave> alive(&window);
  // With delete-on-close, Exit destroys the window once deferred deletions run, so the guarded
  // pointer lets the check accept either a deleted window or a hidden one.
  window.setAttribute(Qt::WA_DeleteOnClose);
  test::Press(window, QStringLiteral("Exit"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
  EXPECT_TRUE(host_.messages.empty());
  // Closing writes nothing, so the file still holds the state from before the edits.
  EXPECT_EQ(Saved(), before);
}

TEST_P(SKSaveTest, LayoutFilesAreTheCellsAloneAndEitherSizeImports) {
  frmSKSave& window = OpenState();
  SphereStagePanel& panel = window.StagePanel();
  const std::string out = folder_.Path("stage.bin");
  // Each queued answer supplies the file name for the next file dialog the panel opens.
  host_.fileAnswers.push_back({true, QString::fromStdString(out), 1});
  panel.cmdExportLayout->click();
  // The exported file is the 0x400 cell bytes alone.
  EXPECT_EQ(test::ReadFile(out), window.picBonusRound->Codes()) << "0x400 bytes, no tail";

  const Bytes before = Saved();
  for (const std::size_t size : {std::size_t{0x400}, std::size_t{0x408}}) {
    // A 0x400-byte file of ones is imported, then a 0x408-byte file of fives; the larger one also
    // imports its first 1024 bytes, and only it leaves a note on the status line.
    test::WriteFile(out, Bytes(size, size == 0x400 ? 1 : 5));
    host_.fileAnswers.push_back({true, QString::fromStdString(out), 1});
    panel.cmdImportLayout->click();
    EXPECT_EQ(window.picBonusRound->Codes(), Bytes(1024, size == 0x400 ? 1 : 5));
    EXPECT_EQ(test::StatusText(main_).contains(QStringLiteral("not written into a savestate")),
              size == 0x408)
        << test::StatusText(main_).toStdString();
  }
  EXPECT_TRUE(panel.txtCounts->toPlainText().contains(QStringLiteral("Yellow spheres: 1024")));
  // Each import is one undo step.
  EXPECT_EQ(window.Tools().History().count(), 2);
  // Imports stay in the window until Save writes them.
  EXPECT_EQ(Saved(), before);
  test::Press(window, QStringLiteral("Save"));
  Bytes expected = before;
  std::fill_n(expected.begin() + At(0x11578), 1024, 5);
  EXPECT_EQ(Saved(), expected);
}

TEST_P(SKSaveTest, AStageCopiedFromARomPastesAsOneStepAndReadsAsATable) {
  frmSKSave& window = OpenState();
  const std::string rom = folder_.Path("s3.bin");
  test::WriteFile(rom, test::MakeSonic3Rom());
  auto* s3 = new frmS3;
  main_.AddChildWindow(s3);
  s3->SetFilePath(QString::fromStdString(rom));
  s3->ProcessRom();
  // The stage copied from a Sonic 3 ROM window is pasted into the savestate's grid.
  s3->StagePanel().cmdCopyStage->click();
  window.StagePanel().cmdPasteStage->click();
  EXPECT_EQ(window.picBonusRound->Codes(), test::SphereLayout(1));
  // The paste is a single undo step, so one undo brings back the star bumper in cell 0.
  EXPECT_EQ(window.Tools().History().count(), 1);
  window.Tools().History().undo();
  EXPECT_EQ(window.picBonusRound->Code(0), 3);

  // Screen readers see the grid as a table whose cells are named by the object they hold.
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.picBonusRound);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Special stage layout"));
  EXPECT_EQ(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
            QStringLiteral("Star bumper"));
  EXPECT_EQ(table->tableInterface()->cellAt(31, 31)->text(QAccessible::Name),
            QStringLiteral("Ring"))
      << "no arrow in a savestate";
}

TEST_P(SKSaveTest, Screenshot) {
  frmSKSave& window = OpenState();
  window.resize(window.sizeHint());
  test::MaybeScreenshot(window, QStringLiteral("frmSKSave-") +
                                    (KGen() ? QStringLiteral("kgen") : QStringLiteral("genecyst")));
  EXPECT_TRUE(window.picBonusRound->isVisible());
  // The grid and the counts beside it show whole at the default size.
  QCoreApplication::processEvents();
  for (QWidget* w :
       std::initializer_list<QWidget*>{window.picBonusRound, window.StagePanel().txtCounts,
                                       window.StagePanel().cmdPasteStage}) {
    // Each widget's rectangle, mapped into the window, must lie wholly inside it.
    EXPECT_TRUE(window.rect().contains(QRect(w->mapTo(&window, QPoint(0, 0)), w->size())))
        << w->objectName().toStdString();
  }
}

// Names the two runs "Genecyst" and "KGen" after the parameter.
INSTANTIATE_TEST_SUITE_P(Layouts, SKSaveTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "KGen" : "Genecyst"; });

}  // namespace
}  // namespace zelvane
