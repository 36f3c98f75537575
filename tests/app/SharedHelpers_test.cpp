// The remembered folder of the file dialogs, and the main window's status text and progress.
#include "ui/SharedHelpers.h"
#include "app/frmMain.h"
#include "tests/support/UiTestSupport.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StatusBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// Isolated settings start with no ROMPath/Path value, and the fake host answers the file dialogs.
class RememberedFolderTest : public ::testing::Test {
 protected:
  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
};

// With nothing stored, the dialog starts in the program folder, and preparing it does not write
// the setting.
TEST_F(RememberedFolderTest, FirstUseStartsInTheProgramFolderWithSelectFile) {
  FileDialog dialog;
  PrepareFileDialog(dialog);
  EXPECT_EQ(dialog.FileName,
            QCoreApplication::applicationDirPath() + QStringLiteral("/Select File"));
  EXPECT_FALSE(HasSetting(QStringLiteral("ROMPath"), QStringLiteral("Path")));
}

TEST_F(RememberedFolderTest, APickIsRememberedForThisAndEveryOtherDialog) {
  const QString folder = settings_.Folder() + QStringLiteral("/roms/");
  host_.fileAnswers.push_back({true, folder + QStringLiteral("sonic2.bin")});

  FileDialog dialog;
  PrepareFileDialog(dialog);
  // ShowOpen takes the queued answer; RememberFileFolder then stores only its folder, with a
  // trailing slash.
  ASSERT_TRUE(dialog.ShowOpen());
  RememberFileFolder(dialog);

  EXPECT_EQ(GetSetting(QStringLiteral("ROMPath"), QStringLiteral("Path")), folder);
  // Preparing the same dialog again keeps its chosen name, while a new dialog gets the remembered
  // folder plus "Select File".
  PrepareFileDialog(dialog);
  EXPECT_EQ(dialog.FileName, folder + QStringLiteral("sonic2.bin"));
  FileDialog another;
  PrepareFileDialog(another);
  EXPECT_EQ(another.FileName, folder + QStringLiteral("Select File"));
  // What the user saw when the dialog opened the first time.
  ASSERT_EQ(host_.fileDialogs.size(), 1u);
  // The host recorded the dialog as it looked when shown, before anything was remembered.
  EXPECT_EQ(host_.fileDialogs[0].dialog.FileName,
            QCoreApplication::applicationDirPath() + QStringLiteral("/Select File"));
}

TEST_F(RememberedFolderTest, AStoredFolderWithoutSeparatorGetsOne) {
  // A trailing separator is added before the title, so "/data/roms" and "s3.bin" give
  // "/data/roms/s3.bin".
  SaveSetting(QStringLiteral("ROMPath"), QStringLiteral("Path"), QStringLiteral("/data/roms"));
  FileDialog dialog;
  dialog.FileTitle = QStringLiteral("s3.bin");
  PrepareFileDialog(dialog);
  EXPECT_EQ(dialog.FileName, QStringLiteral("/data/roms/s3.bin"));
}

TEST_F(RememberedFolderTest, ANameNotEndingInItsTitleStoresOnlyTheFolder) {
  FileDialog dialog;
  dialog.FileName = QStringLiteral("/data/hacks/sk.bin");  // set directly, never confirmed
  // Only the folder part up to and including the last slash is stored.
  RememberFileFolder(dialog);
  EXPECT_EQ(GetSetting(QStringLiteral("ROMPath"), QStringLiteral("Path")),
            QStringLiteral("/data/hacks/"));
}

// With a live frmMain, the shared helpers find a main window to update.
class MainWindowHelpersTest : public ::testing::Test {
 protected:
  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  frmMain main_;
};

TEST_F(MainWindowHelpersTest, StatusTextGoesToPanelOneAndLetsPendingEventsRun) {
  bool ran = false;
  // A zero-delay timer queued before the call has run by the time SetStatusText returns, so the
  // helper processes pending events itself.
  QTimer::singleShot(0, &main_, [&ran] { ran = true; });
  SetStatusText(QStringLiteral("Patching ROM..."));
  EXPECT_TRUE(ran);
  EXPECT_EQ(main_.sbStatus->PanelText(1), QStringLiteral("Patching ROM..."));
}

TEST_F(MainWindowHelpersTest, ProgressKeepsFloatingPointValuesBeyondIntRange) {
  // 6e9 is beyond the largest int (about 2.1e9). Min, Max and Value keep the doubles, while the
  // bar's own integer value is scaled to kSteps, so a quarter of the total shows kSteps / 4.
  const double total = 6.0e9;  // more bytes than an int counts
  SetProgressRange(0, total);
  SetProgressValue(0);
  SetProgressValue(total / 4);
  EXPECT_DOUBLE_EQ(main_.pbProgress->Max(), total);
  EXPECT_DOUBLE_EQ(main_.pbProgress->Value(), total / 4);
  EXPECT_EQ(main_.pbProgress->value(), ProgressBar::kSteps / 4);

  // The end of a long operation: the value comes down before the range narrows.
  SetProgressValue(0);
  SetProgressRange(0, 100);
  EXPECT_DOUBLE_EQ(main_.pbProgress->Min(), 0);
  EXPECT_DOUBLE_EQ(main_.pbProgress->Max(), 100);
  EXPECT_EQ(main_.pbProgress->value(), 0);
}

TEST_F(MainWindowHelpersTest, ProgressOutsideItsRangeShowsEmptyOrFull) {
  // 50 lies below 100..200 and shows empty; 250 lies above it and shows a full kSteps.
  SetProgressRange(100, 200);
  SetProgressValue(50);
  EXPECT_EQ(main_.pbProgress->value(), 0);
  SetProgressValue(250);
  EXPECT_EQ(main_.pbProgress->value(), ProgressBar::kSteps);
  SetProgressRange(5, 5);  // an empty range shows an empty bar
  EXPECT_EQ(main_.pbProgress->value(), 0);
}

TEST(SharedHelpersWithoutMainWindow, DoNothingButStillRunPendingEvents) {
  // The pending event still runs even though no main window exists to show the status or progress.
  ASSERT_EQ(CurrentMainWindow(), nullptr);
  bool ran = false;
  QObject context;
  QTimer::singleShot(0, &context, [&ran] { ran = true; });
  SetProgressRange(0, 10);
  SetProgressValue(5);
  SetStatusText(QStringLiteral("Working..."));
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace zelvane
