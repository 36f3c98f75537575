// The third game's window: the sphere grid on eight stages, the start arrow, the tools with their
// undo history, the stage-change prompt, the close guard and the combined image's offsets.
#include "editors/windows/frmS3.h"
#include "editors/core/Sonic3Layout.h"
#include "editors/grid/SphereTools.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/KeyboardReach.h"
#include "tests/support/RomImages.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvane {
namespace {

// The stage 1 layout starts at this offset. Stage 2 starts 0x408 = 1,032 bytes later, which is
// 1,024 cells plus the 8 bytes that follow each layout.
constexpr std::size_t kStage1 = 0x6A0E0;
constexpr std::size_t kStage2 = 0x6A4E8;

class frmS3Test : public ::testing::Test {
 protected:
  // The window is created on the heap with WA_DeleteOnClose, so closing it deletes it; the close
  // tests watch that through QPointer. The main window is activated and the test waits for it to
  // become active before sending keyboard events.
  frmS3Test() : path_(QString::fromStdString(folder_.Path("s3.bin"))) {
    main_.resize(900, 700);
    main_.show();
    window_ = new frmS3;
    window_->setAttribute(Qt::WA_DeleteOnClose);
    frame_ = main_.AddChildWindow(window_);
    frame_->resize(640, 560);
    main_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
  }
  void Load(const Bytes& rom) {
    test::WriteFile(path_.toStdString(), rom);
    window_->SetFilePath(path_);
    window_->ProcessRom();
  }
  Bytes File() const { return test::ReadFile(path_.toStdString()); }
  SphereGrid& Grid(int stage) { return *window_->Grid(stage); }
  void Click(int stage, int cell, Qt::MouseButton button = Qt::LeftButton) {
    // Clicks the centre of the cell's rectangle in the chosen stage's grid.
    QTest::mouseClick(&Grid(stage), button, {}, Grid(stage).CellRect(cell).center());
  }
  // Picks a tool by its toolbar key, the same keys that the button checks below list.
  void Tool(const char* key) { window_->tlbObject()->Toolbar()->ForceClick(QLatin1String(key)); }
  // The user picks another stage in the list with the keyboard.
  void ChooseStage(int stage) {
    // The combo index is stage − 1. The stage is stepped one Down or Up key at a time from the
    // current index, so every step is a user change that can raise the unsaved prompt.
    window_->cboBonusRound->setFocus();
    const int from = window_->cboBonusRound->currentIndex();
    for (int i = from; i < stage - 1; ++i) QTest::keyClick(window_->cboBonusRound, Qt::Key_Down);
    for (int i = from; i > stage - 1; --i) QTest::keyClick(window_->cboBonusRound, Qt::Key_Up);
  }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::FakeMainWindow main_;
  test::TempFolder folder_;
  QString path_;
  frmS3* window_ = nullptr;
  QMdiSubWindow* frame_ = nullptr;
};

TEST_F(frmS3Test, StartsOnStageOneWithTheSixToolsAndYellowHidden) {
  QTabBar* tabs = window_->TabStrip();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(test::ShownText(tabs->tabText(0)), QStringLiteral("Special Stage Editing"));
  EXPECT_EQ(tabs->tabToolTip(0), QStringLiteral("Click here to edit the bonus stages."));
  EXPECT_EQ(test::ShownText(tabs->tabText(1)), QStringLiteral("Level Select Editing"));
  EXPECT_EQ(window_->Frames()[0]->objectName(), QStringLiteral("fraSonic3(0)"));
  EXPECT_EQ(window_->StageNumber(), 1);
  EXPECT_FALSE(window_->LevelSaved());
  EXPECT_FALSE(window_->CombinedRom());
  ASSERT_EQ(window_->cboBonusRound->count(), 8);
  EXPECT_EQ(window_->cboBonusRound->currentText(), QStringLiteral("Round 1"));
  EXPECT_EQ(window_->cboBonusRound->itemText(7), QStringLiteral("Round 8 (Secret)"));
  EXPECT_TRUE(Grid(1).isVisible());
  EXPECT_FALSE(Grid(2).isVisible());
  // Before any file is loaded, the stage 1 grid holds no codes.
  EXPECT_TRUE(Grid(1).Codes().empty()) << "blank until the first load";
  EXPECT_EQ(test::Shown(test::Control(*window_, "txtLevelSelect(14)")),
            QStringLiteral("Sound Test  *"));

  ASSERT_NE(window_->tlbObject(), nullptr);
  tolvar::_asxToolbar& bar = *window_->tlbObject()->Toolbar();
  ASSERT_EQ(bar.ButtonCount(), 6);
  const std::pair<const char*, const char*> buttons[] = {
      {"Empty", "Click here to draw blank objects."},
      {"Blue", "Click here to draw blue spheres."},
      {"Red", "Click here to draw red spheres."},
      {"Yellow", "Click here to draw yellow spheres."},
      {"Star", "Click here to draw star spheres."},
      {"Ring", "Click here to draw rings."}};
  // Toolbar buttons are numbered from 1. Button 1 (Empty) starts checked, and button 4 (Yellow)
  // starts hidden.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(bar.ButtonKey(i), QLatin1String(buttons[i - 1].first));
    EXPECT_EQ(bar.ButtonToolTipText(i), QLatin1String(buttons[i - 1].second));
    EXPECT_TRUE(bar.ButtonCaption(i).isEmpty());
    EXPECT_EQ(bar.ButtonGroupID(i), bar.ButtonGroupID(1)) << "one check group";
    EXPECT_NE(bar.ButtonPicture(i), nullptr) << i;
    EXPECT_NE(bar.ButtonPictureDown(i), nullptr) << i;
    EXPECT_EQ(bar.ButtonChecked(i), i == 1) << i;
    EXPECT_EQ(bar.ButtonVisible(i), i != 4) << i;
  }
  EXPECT_NE(bar.ButtonGroupID(1), 0);
}

TEST_F(frmS3Test, GridCellsFollowTheFileAndOnlyLeftPressesPaint) {
  Load(test::MakeSonic3Rom());
  const Bytes original = File();
  EXPECT_TRUE(window_->LevelSaved());
  // Cell 100 holds 0x07, which is not one of the tools' codes (0x00 to 0x05), yet it is loaded
  // unchanged.
  EXPECT_EQ(Grid(1).Code(100), 0x07) << "an unknown code is kept";
  EXPECT_EQ(Grid(1).Codes(), test::SphereLayout(1));

  Tool("Blue");
  // Right and middle presses change neither the cell nor the saved flag.
  Click(1, 1023, Qt::RightButton);
  Click(1, 1023, Qt::MiddleButton);
  EXPECT_EQ(Grid(1).Code(1023), test::SphereLayout(1)[1023]) << "only a left press paints";
  EXPECT_TRUE(window_->LevelSaved());
  Click(1, 1023);
  EXPECT_EQ(Grid(1).Code(1023), 0x02);
  // The first left-press edit clears LevelSaved.
  EXPECT_FALSE(window_->LevelSaved());
  // A drag paints only where it began.
  QTest::mousePress(&Grid(1), Qt::LeftButton, {}, Grid(1).CellRect(0).center());
  QTest::mouseMove(&Grid(1), Grid(1).CellRect(5).center());
  QTest::mouseRelease(&Grid(1), Qt::LeftButton, {}, Grid(1).CellRect(5).center());
  EXPECT_EQ(Grid(1).Code(0), 0x02);
  EXPECT_EQ(Grid(1).Code(5), test::SphereLayout(1)[5]);
  Tool("Empty");
  Click(1, 100);
  EXPECT_EQ(Grid(1).Code(100), 0x00);

  window_->SaveFile();
  EXPECT_TRUE(window_->LevelSaved());
  Bytes expected = original;
  // The expected image changes only cells 0, 100 and 1023 of stage 1.
  expected[kStage1 + 1023] = 0x02;
  expected[kStage1 + 0] = 0x02;
  expected[kStage1 + 100] = 0x00;
  const Bytes saved = File();
  EXPECT_EQ(saved, expected) << "exactly the layout's cells; the 8 bytes after it stay";
  // Reloading from disk shows the saved code, so it was written and not just kept in the grid.
  window_->ProcessRom();
  EXPECT_EQ(Grid(1).Code(1023), 0x02) << "the edit survives a reload";
}

TEST_F(frmS3Test, StartArrowStandsOnItsCellAndAPressOnItPaintsThatCell) {
  Load(test::MakeSonic3Rom());
  EXPECT_TRUE(Grid(1).ArrowShown());
  // The start cells are 66 on stage 1 and 880 on stage 2, with their facings. Stage 8 shows no
  // arrow.
  EXPECT_EQ(Grid(1).ArrowCell(), 66);
  EXPECT_EQ(Grid(1).ArrowFacing(), 'D');
  EXPECT_EQ(Grid(2).ArrowCell(), 880);
  EXPECT_EQ(Grid(2).ArrowFacing(), 'L');
  EXPECT_EQ(Grid(5).ArrowFacing(), 'U');
  EXPECT_FALSE(Grid(8).ArrowShown()) << "the secret stage has no start";
  Tool("Ring");
  // Painting the arrow's cell changes its code, while the arrow stays on that cell.
  Click(1, 66);
  EXPECT_EQ(Grid(1).Code(66), 0x04);
  EXPECT_EQ(Grid(1).ArrowCell(), 66) << "the arrow stays on top";
}

TEST_F(frmS3Test, UndoAndRedoKeysStepThroughPlacementsOfTheStageShown) {
  Load(test::MakeSonic3Rom());
  const Bytes loaded = Grid(1).Codes();
  Grid(1).setFocus();
  Tool("Star");
  Click(1, 10);
  Tool("Red");
  Click(1, 11);
  // Undo is pressed first through the platform binding, then as Ctrl+Z. Redo is pressed as Ctrl+Y,
  // then through the first Redo binding, so both kinds of key are covered.
  QTest::keySequence(&Grid(1), QKeySequence::Undo);
  EXPECT_EQ(Grid(1).Code(11), loaded[11]);
  EXPECT_EQ(Grid(1).Code(10), 0x03);
  QTest::keyClick(&Grid(1), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Grid(1).Codes(), loaded);
  EXPECT_FALSE(window_->LevelSaved()) << "undoing every placement keeps the guard careful";
  QTest::keyClick(&Grid(1), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Grid(1).Code(10), 0x03);
  QTest::keySequence(&Grid(1), QKeySequence::keyBindings(QKeySequence::Redo).value(0));
  EXPECT_EQ(Grid(1).Code(11), 0x01);
  window_->SaveFile();
  EXPECT_EQ(File()[kStage1 + 11], 0x01) << "the redone cell reaches the file";

  // ProcessRom empties the undo history. A stage switch answered No does the same, so Ctrl+Z on
  // stage 2 leaves its layout as loaded.
  window_->ProcessRom();
  EXPECT_EQ(window_->Tools().History().count(), 0) << "a load forgets the steps";
  Click(1, 12);
  host_.messageAnswers.push_back(MessageAnswer::No);
  ChooseStage(2);
  EXPECT_EQ(window_->Tools().History().count(), 0) << "so does a stage switch";
  QTest::keyClick(&Grid(2), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Grid(2).Codes(), test::SphereLayout(2));
}

TEST_F(frmS3Test, StageChangePromptAnswers) {
  struct Case {
    MessageAnswer answer;
    int stageAfter;
    bool written;
  };
  // Yes saves and switches, No switches without saving, and Cancel stays on stage 1 with the edits
  // kept.
  const Case cases[] = {{MessageAnswer::Yes, 2, true},
                        {MessageAnswer::No, 2, false},
                        {MessageAnswer::Cancel, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    Load(test::MakeSonic3Rom());
    // Each case reloads the file and returns to stage 1, because the previous case may have left
    // stage 2 shown.
    ChooseStage(1);
    ASSERT_EQ(window_->StageNumber(), 1);
    const Bytes original = File();
    qobject_cast<QLineEdit*>(test::Control(*window_, "txtLevelSelect(0)"))
        ->setText(QStringLiteral("EDITED"));
    Tool("Star");
    Click(1, 3);
    host_.messages.clear();
    host_.messageAnswers.push_back(c.answer);
    ChooseStage(2);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].title, QStringLiteral("Level Not Saved"));
    EXPECT_EQ(
        host_.messages[0].text,
        QStringLiteral("The current level has not been saved. Save the level before continuing?"));
    EXPECT_EQ(host_.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(host_.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(window_->StageNumber(), c.stageAfter);
    EXPECT_EQ(window_->cboBonusRound->currentIndex(), c.stageAfter - 1);
    EXPECT_EQ(Grid(c.stageAfter).isVisible(), true);
    // A written save puts the star's code 0x03 into stage 1's cell 3.
    EXPECT_EQ(File()[kStage1 + 3] == 0x03, c.written);
    if (!c.written) EXPECT_EQ(File(), original);
    if (c.answer == MessageAnswer::Cancel) {
      EXPECT_EQ(Grid(1).Code(3), 0x03) << "Cancel keeps the edits";
      EXPECT_FALSE(window_->LevelSaved());
      EXPECT_EQ(test::Shown(test::Control(*window_, "txtLevelSelect(0)")),
                QStringLiteral("EDITED"));
    } else {
      EXPECT_TRUE(window_->LevelSaved());
      EXPECT_EQ(Grid(2).Codes(), test::SphereLayout(2));
      // Yes and No both reload the texts from the file, so the unsaved text edit is gone.
      EXPECT_NE(test::Shown(test::Control(*window_, "txtLevelSelect(0)")), QStringLiteral("EDITED"))
          << "a stage change reloads the texts";
    }
  }
}

TEST_F(frmS3Test, StageChangeWithoutEditsOrToTheSameStageAsksNothing) {
  Load(test::MakeSonic3Rom());
  ChooseStage(3);
  EXPECT_EQ(window_->StageNumber(), 3);
  EXPECT_TRUE(host_.messages.empty());
  Click(3, 0);
  // Index 2 is stage 3, which is already shown. Even with an unsaved grid, no question is asked.
  emit window_->cboBonusRound->activated(2);
  EXPECT_TRUE(host_.messages.empty()) << "the stage already shown";
  EXPECT_FALSE(window_->LevelSaved());
}

TEST_F(frmS3Test, MainWindowCloseAsksAndCancelKeepsBothOpen) {
  Load(test::MakeSonic3Rom());
  const Bytes original = File();
  Tool("Blue");
  Click(1, 7);
  host_.messageAnswers.push_back(MessageAnswer::Cancel);
  // Answering Cancel to the exit question makes the main window refuse to close.
  EXPECT_FALSE(main_.close());
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text,
            QStringLiteral("The current level has not been saved. Save the level before exiting?"));
  EXPECT_TRUE(main_.isVisible());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(Grid(1).Code(7), 0x02);

  // A save that cannot write keeps the window open too, with its edits.
  ASSERT_EQ(::chmod(path_.toLocal8Bit().constData(), 0444), 0);
  host_.messageAnswers.push_back(MessageAnswer::Yes);
  EXPECT_FALSE(main_.close());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(window_->LevelSaved());
  ASSERT_EQ(::chmod(path_.toLocal8Bit().constData(), 0644), 0);

  host_.messageAnswers.push_back(MessageAnswer::Yes);
  QPointer<frmS3> alive(window_);
  EXPECT_TRUE(main_.close());
  // Delivering the deferred-delete events lets the closed window be destroyed, which empties the
  // QPointer.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  Bytes expected = original;
  expected[kStage1 + 7] = 0x02;
  EXPECT_EQ(File(), expected);
}

TEST_F(frmS3Test, OwnCloseAndExitAskOnlyWithAnUnsavedGrid) {
  Load(test::MakeSonic3Rom());
  const Bytes original = File();
  qobject_cast<QLineEdit*>(test::Control(*window_, "txtLevelSelect(2)"))
      ->setText(QStringLiteral("TEXT ONLY"));
  Tool("Red");
  Click(1, 9);
  host_.messageAnswers.push_back(MessageAnswer::Cancel);
  // Two Cancels, one to the Exit button and one to the frame's close, must each show a question.
  test::Press(*window_, QStringLiteral("Exit"));
  EXPECT_TRUE(window_->isVisible());
  host_.messageAnswers.push_back(MessageAnswer::Cancel);
  EXPECT_FALSE(frame_->close());
  EXPECT_EQ(host_.messages.size(), 2u);
  // Reloading drops the grid edit, so the only remaining change is the text.
  window_->ProcessRom();
  // A text edit alone leaves the level saved: closing asks nothing and drops the text.
  qobject_cast<QLineEdit*>(test::Control(*window_, "txtLevelSelect(2)"))
      ->setText(QStringLiteral("TEXT ONLY"));
  QPointer<frmS3> alive(window_);
  test::Press(*window_, QStringLiteral("Exit"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  // No third question was asked, and the file is unchanged.
  EXPECT_EQ(host_.messages.size(), 2u);
  EXPECT_EQ(File(), original);
}

TEST_F(frmS3Test, CombinedImageUsesTheThirdGameHalf) {
  // Combined mode is enabled before loading, so the third game's half is read.
  window_->EnableSK();
  EXPECT_TRUE(window_->CombinedRom());
  Load(test::MakeCombinedRom());
  EXPECT_EQ(test::Shown(test::Control(*window_, "txtLevelSelect(0)")),
            QStringLiteral("ANGEL ISLAND"));
  EXPECT_EQ(Grid(1).Codes(), test::SphereLayout(1));
  const Bytes original = File();
  Tool("Ring");
  Click(1, 0);
  window_->SaveFile();
  Bytes expected = original;
  // In a combined image, the stage 1 layout lies kSonic3CombinedBase bytes further into the file.
  expected[kSonic3CombinedBase + kStage1] = 0x04;
  EXPECT_EQ(File(), expected);
}

TEST_F(frmS3Test, KeyboardMovesTheCursorPlacesAndChoosesTools) {
  Load(test::MakeSonic3Rom());
  SphereGrid& grid = Grid(1);
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_2);  // Blue
  QTest::keyClick(&grid, Qt::Key_Right);
  QTest::keyClick(&grid, Qt::Key_Down);
  // From cell 0, Right then Down reaches 33. That is row 1, column 1 of a 32-cell-wide grid: 1 ×
  // 32 + 1.
  EXPECT_EQ(grid.CursorCell(), 33);
  QTest::keyClick(&grid, Qt::Key_Space);
  EXPECT_EQ(grid.Code(33), 0x02);
  QTest::keyClick(&grid, Qt::Key_4);  // Yellow is still hidden: the tool stays
  QTest::keyClick(&grid, Qt::Key_Left);
  QTest::keyClick(&grid, Qt::Key_Left);
  // Cell 32 starts its row, so the second Left press leaves the cursor there.
  EXPECT_EQ(grid.CursorCell(), 32) << "the cursor stops at the edge";
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.Code(32), 0x02);
  // Key 6 selects the Ring tool, whose code is 0x04.
  QTest::keyClick(&grid, Qt::Key_6);
  QTest::keyClick(&grid, Qt::Key_Space);
  EXPECT_EQ(grid.Code(32), 0x04);
}

TEST_F(frmS3Test, HiddenYellowToolAppearsAfterItsClicks) {
  Load(test::MakeSonic3Rom());
  const auto yellowShown = [&] { return window_->tlbObject()->Toolbar()->ButtonVisible(4); };
  // A double-click counts as its first click and the double-click itself.
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_->imgYellowOn, &doubleClick);
  // After the double-click, this loop adds kYellowClicks − 2 single clicks, and the tool is still
  // expected to be hidden.
  for (int i = 2; i < frmS3::kYellowClicks; ++i) {
    QTest::mouseClick(window_->imgYellowOn, Qt::LeftButton);
  }
  EXPECT_FALSE(yellowShown());
  EXPECT_TRUE(window_->imgYellowOn->pixmap().isNull());
  // One more click shows the Yellow button and gives the image a picture.
  QTest::mouseClick(window_->imgYellowOn, Qt::LeftButton);
  EXPECT_TRUE(yellowShown());
  EXPECT_FALSE(window_->imgYellowOn->pixmap().isNull());
  Tool("Yellow");
  Click(1, 1);
  EXPECT_EQ(Grid(1).Code(1), 0x05);
  // A click after the tool is shown leaves it visible.
  QTest::mouseClick(window_->imgYellowOn, Qt::LeftButton);
  EXPECT_TRUE(yellowShown()) << "the tool stays";
}

TEST_F(frmS3Test, ScreenshotsOfSeveralStagesAndTheLevelSelect) {
  Load(test::MakeSonic3Rom());
  Grid(1).setFocus();
  test::MaybeScreenshot(*frame_, QStringLiteral("frmS3-stage1"));
  ChooseStage(2);
  test::MaybeScreenshot(*frame_, QStringLiteral("frmS3-stage2"));
  // Stage 8 is the last list entry, "Round 8 (Secret)".
  ChooseStage(8);
  test::MaybeScreenshot(*frame_, QStringLiteral("frmS3-stage8"));
  EXPECT_EQ(window_->StageNumber(), 8);
  window_->TabStrip()->setCurrentIndex(1);
  test::MaybeScreenshot(*frame_, QStringLiteral("frmS3-level-select"));
  EXPECT_TRUE(window_->Frames()[1]->isVisible());
}

}  // namespace
}  // namespace zelvane
