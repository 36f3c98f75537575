// The third game editor's stage beyond painting: live counts, pictures that match zelvane-cli's,
// layout files in and out as undoable edits, the whole stage through the clipboard, and the grid
// as a table of named cells on the accessibility bus.
#include "editors/core/StagePicture.h"
#include "editors/grid/SphereStagePanel.h"
#include "editors/grid/SphereTools.h"
#include "editors/windows/frmS3.h"
#include "tests/cli/CliRunner.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/RomImages.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace zelvane {
namespace {

// Byte offset in the test ROM of the first stage's 1024 cells. The export and save checks below
// slice the file at this offset.
constexpr std::size_t kStage1 = 0x6A0E0;

// Builds the counts text the panel is expected to show. Codes 1 to 5 are counted by name, code 0
// is not counted, and any code above 5 counts as undrawn. For example, one 0x07 cell and one 0x0C
// cell give "Undrawn codes: 2".
QString CountsOf(const Bytes& cells) {
  const auto n = [&](std::uint8_t code) { return std::count(cells.begin(), cells.end(), code); };
  const auto undrawn = std::count_if(cells.begin(), cells.end(), [](auto c) { return c > 5; });
  return QStringLiteral(
             "Blue spheres: %1\nRed spheres: %2\nBumpers: %3\nRings: %4\n"
             "Yellow spheres: %5\nUndrawn codes: %6")
      .arg(n(2))
      .arg(n(1))
      .arg(n(3))
      .arg(n(4))
      .arg(n(5))
      .arg(undrawn);
}

class SphereStageTest : public ::testing::Test {
 protected:
  // folder_ is declared before path_, so the temporary folder exists when path_ is formed from it.
  SphereStageTest() : path_(folder_.Path("s3.bin")) {
    main_.resize(1000, 760);
    main_.show();
    window_ = new frmS3;
    frame_ = main_.AddChildWindow(window_);
    main_.activateWindow();
    // The main window must be active before focus and key clicks in later tests reach the grid.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
    test::WriteFile(path_, test::MakeSonic3Rom());
    window_->SetFilePath(QString::fromStdString(path_));
    // The Sonic 3 ROM is written first, then the window reads it, so every test starts with stage
    // 1's layout.
    window_->ProcessRom();
  }
  SphereStagePanel& Panel() { return window_->StagePanel(); }
  SphereGrid& Grid(int stage = 1) { return *window_->Grid(stage); }
  QString Counts() { return Panel().txtCounts->toPlainText(); }
  // Queues one accepted answer with this path for the next file dialog the fake host shows. A
  // click with nothing queued behaves as a cancel.
  void Answer(const std::string& path) {
    host_.fileAnswers.push_back({true, QString::fromStdString(path), 1});
  }
  Bytes File() const { return test::ReadFile(path_); }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::FakeMainWindow main_;
  test::TempFolder folder_;
  std::string path_;
  frmS3* window_ = nullptr;
  QMdiSubWindow* frame_ = nullptr;
};

TEST_F(SphereStageTest, CountsFollowLoadPlacementUndoAndStageChange) {
  Bytes cells = test::SphereLayout(1);
  EXPECT_EQ(Counts(), CountsOf(cells));
  window_->tlbObject()->Toolbar()->ForceClick(QStringLiteral("Blue"));
  // With the Blue tool forced on, a left click at cell 66's centre places code 2 there. The
  // expected cells are changed to match.
  QTest::mouseClick(&Grid(), Qt::LeftButton, {}, Grid().CellRect(66).center());
  cells[66] = 2;
  EXPECT_EQ(Counts(), CountsOf(cells));
  window_->Tools().History().undo();
  EXPECT_EQ(Counts(), CountsOf(test::SphereLayout(1)));
  window_->SaveFile();
  window_->cboBonusRound->setCurrentIndex(1);
  // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to make the
  // window switch rounds. Index 1 is stage 2.
  emit window_->cboBonusRound->activated(1);
  EXPECT_EQ(Counts(), CountsOf(test::SphereLayout(2)));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Panel().txtCounts)->text(QAccessible::Name),
            QStringLiteral("Counts"));

  // At its default size the window shows the whole grid and every control beside it.
  frame_->resize(frame_->sizeHint());
  // The size hint is grown to at least the minimum size, so the layout is checked at the size the
  // window opens with.
  window_->resize(window_->sizeHint().expandedTo(window_->minimumSize()));
  QCoreApplication::processEvents();
  const QRect shown = window_->rect();
  // Maps the widget's origin into window coordinates and requires its whole rectangle to lie
  // within the window.
  const auto whole = [&](QWidget* w) {
    return shown.contains(QRect(w->mapTo(window_, QPoint(0, 0)), w->size()));
  };
  EXPECT_TRUE(whole(&Grid(2)));
  for (QWidget* w : std::initializer_list<QWidget*>{Panel().txtCounts, Panel().cmdPasteStage,
                                                    window_->cboBonusRound}) {
    EXPECT_TRUE(whole(w)) << w->objectName().toStdString();
  }
  // A plain text edit's document height is counted in lines. That count times the line spacing
  // must fit the viewport, with one pixel of slack.
  EXPECT_LE(Panel().txtCounts->document()->size().height() *
                Panel().txtCounts->fontMetrics().lineSpacing(),
            Panel().txtCounts->viewport()->height() + 1)
      << "all six lines of counts show";
  test::MaybeScreenshot(*frame_, QStringLiteral("frmS3-counts"));
}

TEST_F(SphereStageTest, PictureAtEachScaleIsTheCommandLinesPicture) {
  for (int index = 0; index < 3; ++index) {
    // Indexes 0, 1 and 2 give scales 1, 2 and 4. The picture is 32 * 12 = 384 pixels wide at scale
    // 1, with no border.
    const int scale = 1 << index;
    Panel().cboPictureScale->setCurrentIndex(index);
    const std::string out = folder_.Path("window" + std::to_string(scale) + ".png");
    Answer(out);
    Panel().cmdExportPicture->click();
    const QImage image(QString::fromStdString(out));
    ASSERT_EQ(image.width(), 384 * scale) << test::StatusText(main_).toStdString();
    // The centre of cell 3 must have that cell's code colour, and the centre of cell 66 must have
    // the arrow colour.
    const auto [x, y] = StageCellCentre(3, scale);
    const Rgb colour = StageCodeColour(test::SphereLayout(1)[3]);
    EXPECT_EQ(image.pixelColor(x, y), QColor(colour.r, colour.g, colour.b));
    const auto [ax, ay] = StageCellCentre(66, scale);
    const Rgb arrow = StageArrowColour();
    EXPECT_EQ(image.pixelColor(ax, ay), QColor(arrow.r, arrow.g, arrow.b));

    const std::string cli = folder_.Path("cli.png");
    // The command line draws stage 1 of the same file at the same scale. The two PNG files must
    // match byte for byte.
    const test::CliResult result =
        test::RunCli({"stage-png", path_, "1", cli, "--scale", std::to_string(scale)});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(test::ReadFile(out), test::ReadFile(cli)) << "the window and the CLI agree";
  }
  // The scale-2 picture is kept as a screenshot only when the environment variable names a folder.
  if (!qEnvironmentVariable("ZELVANE_SCREENSHOTS").isEmpty()) {
    std::filesystem::copy_file(
        folder_.Path("window2.png"),
        qEnvironmentVariable("ZELVANE_SCREENSHOTS").toStdString() + "/stage-picture.png",
        std::filesystem::copy_options::overwrite_existing);
  }

  // A folder that cannot be written, or a cancelled dialog: a message at most, no file.
  Answer("/proc/stage.png");
  Panel().cmdExportPicture->click();
  EXPECT_TRUE(test::StatusText(main_).startsWith(QStringLiteral("Error: ")))
      << test::StatusText(main_).toStdString();
  EXPECT_TRUE(test::StatusText(main_).contains(QStringLiteral("/proc/stage.png")));
  // No answer is queued this time, so the dialog acts as cancelled. No file with the default name
  // may appear.
  Panel().cmdExportPicture->click();
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("Round 1.png")));
}

TEST_F(SphereStageTest, LayoutFilesOutWithTheRomsTailAndInAsOneUndoableEdit) {
  const std::string out = folder_.Path("round1.bin");
  Answer(out);
  Panel().cmdExportLayout->click();
  const Bytes rom = File();
  // The exported file is 0x408 bytes: the 1024 cells and the 8 ROM bytes that follow them.
  EXPECT_EQ(test::ReadFile(out), Bytes(rom.begin() + kStage1, rom.begin() + kStage1 + 0x408));

  Bytes layout = test::SphereLayout(6);
  layout[5] = 0x0C;  // with the 0x07 at cell 100, two undrawn codes
  // The 8 tail bytes are made to differ from the ROM's, so the import must report them yet ignore
  // them.
  const Bytes tail = {1, 2, 3, 4, 5, 6, 7, 8};
  layout.insert(layout.end(), tail.begin(), tail.end());
  test::WriteFile(out, layout);
  const Bytes before = File();
  Answer(out);
  Panel().cmdImportLayout->click();
  // Only the first 1024 bytes become cells.
  const Bytes cells(layout.begin(), layout.begin() + 1024);
  EXPECT_EQ(Grid().Codes(), cells);
  EXPECT_EQ(Counts(), CountsOf(cells));
  const QString status = test::StatusText(main_);
  EXPECT_TRUE(status.contains(QStringLiteral("(01 02 03 04 05 06 07 08) differ from the ROM's")))
      << status.toStdString();
  EXPECT_TRUE(status.contains(QStringLiteral("2 cells hold codes the grid does not draw")));
  // The whole import is one undo step, and it leaves the level unsaved.
  EXPECT_EQ(window_->Tools().History().count(), 1);
  EXPECT_FALSE(window_->LevelSaved());
  EXPECT_EQ(File(), before) << "nothing reaches the file before Save";
  window_->SaveFile();
  Bytes expected = before;
  std::copy(cells.begin(), cells.end(), expected.begin() + kStage1);
  // Saving copies the 1024 cells in at kStage1 and leaves the ROM's own 8 tail bytes in place.
  EXPECT_EQ(File(), expected) << "only the 1024 cells are saved";
  window_->Tools().History().undo();
  EXPECT_EQ(Grid().Codes(), test::SphereLayout(1));
}

// Each of these inputs must leave the grid at stage 1 and the history empty, and give an error
// naming the cause.
TEST_F(SphereStageTest, BadLayoutFilesChangeNothingAndSayWhy) {
  const std::string fifo = folder_.Path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder_.Path("folder"));
  test::WriteFile(folder_.Path("empty"), {});
  // 0x407 bytes is one short of the 0x408 a layout file needs.
  test::WriteFile(folder_.Path("short"), Bytes(0x407, 1));
  const std::pair<std::string, const char*> cases[] = {
      {fifo, "FIFO"},
      {folder_.Path("folder"), "folder"},
      {folder_.Path("empty"), "is 0 bytes"},
      {folder_.Path("short"), "is 1031 bytes (0x407)"},
  };
  for (const auto& [path, why] : cases) {
    Answer(path);
    Panel().cmdImportLayout->click();
    const QString status = test::StatusText(main_);
    EXPECT_TRUE(status.startsWith(QStringLiteral("Error: ")) && status.contains(QLatin1String(why)))
        << status.toStdString();
    EXPECT_EQ(Grid().Codes(), test::SphereLayout(1));
    EXPECT_EQ(window_->Tools().History().count(), 0);
  }
}

TEST_F(SphereStageTest, StageTravelsThroughTheClipboardAsCodesAndAsText) {
  Grid().setFocus();
  QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  // The copy puts the raw codes under the panel's own MIME type and the rows as plain text.
  const QByteArray codes = mime->data(QLatin1String(SphereStagePanel::kMimeType));
  EXPECT_EQ(Bytes(codes.begin(), codes.end()), test::SphereLayout(1));
  EXPECT_EQ(mime->text().toStdString(), SphereGridRows(test::SphereLayout(1)));

  window_->SaveFile();
  window_->cboBonusRound->setCurrentIndex(2);
  emit window_->cboBonusRound->activated(2);
  Grid(3).setFocus();
  // Pasting onto stage 3 replaces all 1024 cells as a single undo step. Undo brings back stage 3's
  // own layout.
  QTest::keyClick(&Grid(3), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Grid(3).Codes(), test::SphereLayout(1));
  EXPECT_EQ(window_->Tools().History().count(), 1) << "one undo step";
  window_->Tools().History().undo();
  EXPECT_EQ(Grid(3).Codes(), test::SphereLayout(3));

  // Text from a text editor, as `fields` prints it, pastes too; other text changes nothing.
  QApplication::clipboard()->setText(QString::fromStdString(SphereGridRows(Bytes(1024, 4))));
  Panel().cmdPasteStage->click();
  EXPECT_EQ(Grid(3).Codes(), Bytes(1024, 4));
  // Both text that is not a layout and an empty clipboard are refused, and the grid keeps its
  // all-4 cells.
  for (const QString& text : {QStringLiteral("hello"), QString()}) {
    QApplication::clipboard()->setText(text);
    Panel().cmdPasteStage->click();
    EXPECT_TRUE(test::StatusText(main_).startsWith(
        QStringLiteral("Error: The clipboard holds no special stage layout")))
        << test::StatusText(main_).toStdString();
    EXPECT_EQ(Grid(3).Codes(), Bytes(1024, 4));
  }
}

TEST_F(SphereStageTest, GridIsATableOfNamedCellsWhoseFocusIsTheCursor) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&Grid());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Special stage layout"));
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 32);
  EXPECT_EQ(cells->columnCount(), 32);
  // The table exposes one child per cell. A cell's child index is row * 32 + column.
  EXPECT_EQ(table->childCount(), 1024);

  const Bytes layout = test::SphereLayout(1);
  const char* const names[] = {"Empty",       "Red sphere", "Blue sphere",
                               "Star bumper", "Ring",       "Yellow sphere"};
  // Sampling every seventh cell covers all rows and columns without naming all 1024 cells.
  for (int cell = 0; cell < 1024; cell += 7) {
    QAccessibleInterface* shown = cells->cellAt(cell / 32, cell % 32);
    ASSERT_NE(shown, nullptr);
    // Codes above 5 read as "Empty". Cell 66 (row 2, column 2) also carries the start arrow,
    // facing down.
    const QString expected = QLatin1String(layout[cell] <= 5 ? names[layout[cell]] : "Empty") +
                             (cell == 66 ? QStringLiteral("; start, facing down") : QString());
    EXPECT_EQ(shown->text(QAccessible::Name), expected) << cell;
    EXPECT_EQ(table->indexOfChild(shown), cell);
    EXPECT_EQ(shown->tableCellInterface()->rowIndex(), cell / 32);
  }
  EXPECT_EQ(cells->cellAt(2, 2)->text(QAccessible::Name),
            QStringLiteral("Empty; start, facing down"));
  // Cell 100 is row 3, column 4.
  EXPECT_EQ(cells->cellAt(3, 4)->text(QAccessible::Name),
            QLatin1String(names[layout[100] <= 5 ? layout[100] : 0]))
      << "an undrawn code reads as an empty cell";
  // Row 32 is past the last row, so no cell is returned.
  EXPECT_EQ(cells->cellAt(32, 0), nullptr);

  Grid().setFocus();
  // The keyboard cursor starts at row 0, column 0. One Down and two Rights move it to row 1,
  // column 2, and the table's focus child follows it.
  QTest::keyClick(&Grid(), Qt::Key_Down);
  QTest::keyClick(&Grid(), Qt::Key_Right);
  QTest::keyClick(&Grid(), Qt::Key_Right);
  QAccessibleInterface* focused = table->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, cells->cellAt(1, 2));
  EXPECT_TRUE(focused->state().focused);
  window_->tlbObject()->Toolbar()->ForceClick(QStringLiteral("Ring"));
  // Space places the checked Ring at the cursor. The focused cell's accessible name updates to
  // match.
  QTest::keyClick(&Grid(), Qt::Key_Space);
  EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Ring"));

  window_->SaveFile();
  window_->cboBonusRound->setCurrentIndex(1);
  emit window_->cboBonusRound->activated(1);
  // Stage 2's start sits at row 27, column 16 and faces left.
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(&Grid(2))
                  ->tableInterface()
                  ->cellAt(27, 16)
                  ->text(QAccessible::Name)
                  .endsWith(QStringLiteral("; start, facing left")));
}

}  // namespace
}  // namespace zelvane
