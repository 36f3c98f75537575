// File dialogs and message boxes: how the program sets up Qt's dialogs, and the seam tests use.
#include "ui/platform/DialogHost.h"
#include "tests/support/UiTestSupport.h"
#include "ui/platform/FileDialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

struct FilterCase {
  const char* filter;
  QStringList expected;
};

// Filters alternate description|pattern. A description that already shows its patterns in
// parentheses is kept as it is, even where the case differs, as with "(*.WAV)" and "*.wav".
// Otherwise the patterns are appended in parentheses, with ";" becoming a space, so
// "Patches|*.IPS;*.ips" gives "Patches (*.IPS *.ips)". A description with no pattern after it is
// dropped, and an empty filter gives no entries.
TEST(QtNameFilters, TurnsDescriptionPatternPairsIntoQtEntries) {
  const FilterCase cases[] = {
      {"Binary ROM Files (*.BIN)|*.BIN", {QStringLiteral("Binary ROM Files (*.BIN)")}},
      {"Genecyst Savestate Files (*.GS?)|*.GS?|KGen Savestate Files (*.KS?)|*.KS?",
       {QStringLiteral("Genecyst Savestate Files (*.GS?)"),
        QStringLiteral("KGen Savestate Files (*.KS?)")}},
      {"All Files|*.*", {QStringLiteral("All Files (*.*)")}},
      {"Sounds (*.WAV)|*.wav", {QStringLiteral("Sounds (*.WAV)")}},
      {"Patches|*.IPS;*.ips", {QStringLiteral("Patches (*.IPS *.ips)")}},
      {"Lonely description", {}},
      {"", {}},
  };
  for (const FilterCase& c : cases) {
    EXPECT_EQ(QtNameFilters(QLatin1String(c.filter)), c.expected) << c.filter;
  }
}

// FileTitle is the part after the last "/". The "&" is kept literally in both the name and the
// title.
TEST(FileDialog, AcceptSetsNameTitleAndFilterEntry) {
  FileDialog dialog;
  dialog.Accept(QStringLiteral("/roms/Sonic & Knuckles.bin"), 2);
  EXPECT_EQ(dialog.FileName, QStringLiteral("/roms/Sonic & Knuckles.bin"));
  EXPECT_EQ(dialog.FileTitle, QStringLiteral("Sonic & Knuckles.bin"));
  EXPECT_EQ(dialog.FilterIndex, 2);
}

// The fake host answers "not confirmed". ShowSave then returns false and leaves the name and title
// as they were, while the host still records one Save dialog carrying the title.
TEST(FileDialog, CancelLeavesEverythingAsItWas) {
  test::FakeDialogHost host;
  host.fileAnswers.push_back({false});
  FileDialog dialog;
  dialog.DialogTitle = QStringLiteral("Select ROM File");
  dialog.FileName = QStringLiteral("/roms/Select File");
  dialog.FileTitle = QStringLiteral("old.bin");
  EXPECT_FALSE(dialog.ShowSave());
  EXPECT_EQ(dialog.FileName, QStringLiteral("/roms/Select File"));
  EXPECT_EQ(dialog.FileTitle, QStringLiteral("old.bin"));
  ASSERT_EQ(host.fileDialogs.size(), 1u);
  EXPECT_EQ(host.fileDialogs[0].mode, FileDialogMode::Save);
  EXPECT_EQ(host.fileDialogs[0].dialog.DialogTitle, QStringLiteral("Select ROM File"));
}

// One dialog object serves lists of different meaning (ROM forms, savestate layouts): each list
// starts on the entry last chosen in it, or on its first entry.
TEST(FileDialog, StartsEachFilterListOnTheEntryLastChosenInIt) {
  // Filter entries are numbered from 1. Trace: the first roms list starts on 1. At step 2,
  // FilterIndex is still 1 from the states list, yet roms starts on 2, its own last choice. At
  // step 6, the states list follows its own 2, and at step 7 it follows its own 1.
  const QString roms = QStringLiteral("Binary ROM Files (*.BIN)|*.BIN|SMD ROM Files (*.SMD)|*.SMD");
  const QString states =
      QStringLiteral("Genecyst Savestate Files (*.GS?)|*.GS?|KGen Savestate Files (*.KS?)|*.KS?");
  struct Step {
    const QString* filter;
    int chosen;   // the entry the user confirms
    int shownOn;  // the entry the dialog must start on
  } const steps[] = {{&roms, 2, 1}, {&states, 1, 1}, {&roms, 2, 2},   {&states, 2, 1},
                     {&roms, 1, 2}, {&states, 2, 2}, {&states, 1, 2}, {&states, 1, 1}};
  test::FakeDialogHost host;
  FileDialog dialog;
  // All answers are queued up front and the fake host consumes them in order, one per ShowOpen.
  for (const Step& step : steps)
    host.fileAnswers.push_back({true, QStringLiteral("/f"), step.chosen});
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    dialog.Filter = *steps[i].filter;
    ASSERT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(host.fileDialogs.back().dialog.FilterIndex, steps[i].shownOn) << "step " << i;
    EXPECT_EQ(dialog.FilterIndex, steps[i].chosen) << "step " << i;
  }
  // A caller's own choice holds, even where the list last chose another entry.
  host.fileAnswers.push_back({false});
  // roms last chose entry 1 at step 4, but the explicitly set 2 is what the dialog starts on.
  dialog.Filter = roms;
  dialog.FilterIndex = 2;
  EXPECT_FALSE(dialog.ShowOpen());
  EXPECT_EQ(host.fileDialogs.back().dialog.FilterIndex, 2);
}

// FileName's folder becomes the start directory. FilterIndex 2 selects the second entry, and
// FileMustExist gives ExistingFile mode.
TEST(ConfigureQtFileDialog, OpenDialogStartsInThePresetFolderOnTheChosenEntry) {
  const QString folder = QDir::tempPath();
  FileDialog dialog;
  dialog.DialogTitle = QStringLiteral("Select Savestate File");
  dialog.Filter =
      QStringLiteral("Genecyst Savestate Files (*.GS?)|*.GS?|KGen Savestate Files (*.KS?)|*.KS?");
  dialog.FilterIndex = 2;
  dialog.FileName = folder + QStringLiteral("/Select File");
  dialog.FileMustExist = true;

  QFileDialog qt;
  ConfigureQtFileDialog(qt, dialog, FileDialogMode::Open);
  EXPECT_EQ(qt.windowTitle(), QStringLiteral("Select Savestate File"));
  EXPECT_EQ(qt.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(qt.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(qt.nameFilters().size(), 2);
  EXPECT_EQ(qt.selectedNameFilter(), QStringLiteral("KGen Savestate Files (*.KS?)"));
  EXPECT_EQ(QDir(qt.directory()).canonicalPath(), QDir(folder).canonicalPath());
  EXPECT_TRUE(qt.testOption(QFileDialog::DontUseNativeDialog));
}

TEST(ConfigureQtFileDialog, SaveDialogAsksBeforeReplacingOnlyWhenTold) {
  for (const bool confirm : {true, false}) {
    FileDialog dialog;
    dialog.Filter = QStringLiteral("Binary ROM Files (*.BIN)|*.BIN");
    dialog.FilterIndex = 7;  // out of range: the first entry
    dialog.ConfirmReplace = confirm;
    QFileDialog qt;
    ConfigureQtFileDialog(qt, dialog, FileDialogMode::Save);
    EXPECT_EQ(qt.acceptMode(), QFileDialog::AcceptSave);
    // DontConfirmOverwrite is set exactly when ConfirmReplace is off.
    EXPECT_EQ(qt.testOption(QFileDialog::DontConfirmOverwrite), !confirm);
    EXPECT_EQ(qt.selectedNameFilter(), QStringLiteral("Binary ROM Files (*.BIN)"));
  }
}

struct BoxCase {
  MessageIcon icon;
  MessageButtons buttons;
  QMessageBox::Icon qtIcon;
  QList<QMessageBox::StandardButton> qtButtons;
};

// Exclamation maps to Qt's Warning icon. Text is set as plain text, so "<b>" and "&" show
// literally. The default button is the first one listed for the set. The shown and expected
// buttons are sorted, so only the set of buttons is compared, not their order.
TEST(ConfigureQtMessageBox, CarriesTitlePlainTextIconAndButtons) {
  using B = QMessageBox;
  const BoxCase cases[] = {
      {MessageIcon::Critical, MessageButtons::OK, B::Critical, {B::Ok}},
      {MessageIcon::Question, MessageButtons::YesNo, B::Question, {B::Yes, B::No}},
      {MessageIcon::Exclamation,
       MessageButtons::YesNoCancel,
       B::Warning,
       {B::Yes, B::No, B::Cancel}},
      {MessageIcon::Information, MessageButtons::OKCancel, B::Information, {B::Ok, B::Cancel}},
      {MessageIcon::None,
       MessageButtons::AbortRetryIgnore,
       B::NoIcon,
       {B::Abort, B::Retry, B::Ignore}},
      {MessageIcon::None, MessageButtons::RetryCancel, B::NoIcon, {B::Retry, B::Cancel}},
  };
  for (const BoxCase& c : cases) {
    QMessageBox box;
    ConfigureQtMessageBox(box, {QStringLiteral("Unsupported ROM"),
                                QStringLiteral("<b>S&K</b>\nsecond line"), c.icon, c.buttons});
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Unsupported ROM"));
    EXPECT_EQ(box.text(), QStringLiteral("<b>S&K</b>\nsecond line"));
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.icon(), c.qtIcon);
    QList<QMessageBox::StandardButton> shown;
    for (QAbstractButton* button : box.buttons()) shown << box.standardButton(button);
    std::sort(shown.begin(), shown.end());
    QList<QMessageBox::StandardButton> expected = c.qtButtons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(box.standardButton(box.defaultButton()), c.qtButtons.first());
  }
}

TEST(AnswerOfQtButton, NamesEveryButtonAndTreatsClosingAsCancel) {
  EXPECT_EQ(AnswerOfQtButton(QMessageBox::Ok), MessageAnswer::OK);
  EXPECT_EQ(AnswerOfQtButton(QMessageBox::Cancel), MessageAnswer::Cancel);
  EXPECT_EQ(AnswerOfQtButton(QMessageBox::Abort), MessageAnswer::Abort);
  EXPECT_EQ(AnswerOfQtButton(QMessageBox::Retry), MessageAnswer::Retry);
  EXPECT_EQ(AnswerOfQtButton(QMessageBox::Ignore), MessageAnswer::Ignore);
  EXPECT_EQ(AnswerOfQtButton(QMessageBox::Yes), MessageAnswer::Yes);
  EXPECT_EQ(AnswerOfQtButton(QMessageBox::No), MessageAnswer::No);
  // A box closed without a button reports NoButton, which is taken as Cancel.
  EXPECT_EQ(AnswerOfQtButton(QMessageBox::NoButton), MessageAnswer::Cancel);
}

// With a fake host installed, ShowMessageBox passes its four arguments to the host unchanged and
// returns the host's queued answer.
TEST(ShowMessageBox, GoesThroughTheInstalledHostAndReturnsItsAnswer) {
  test::FakeDialogHost host;
  host.messageAnswers.push_back(MessageAnswer::No);
  const MessageAnswer answer =
      ShowMessageBox(QStringLiteral("Unrecognized Savestate"),
                     QStringLiteral("The savestate file selected is unrecognized."),
                     MessageIcon::Critical, MessageButtons::YesNo);
  EXPECT_EQ(answer, MessageAnswer::No);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, QStringLiteral("Unrecognized Savestate"));
  EXPECT_EQ(host.messages[0].text, QStringLiteral("The savestate file selected is unrecognized."));
  EXPECT_EQ(host.messages[0].icon, MessageIcon::Critical);
  EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
}

// The fake host is current while it lives. Once it is destroyed, the current host is a
// QtDialogHost again.
TEST(SetDialogHost, NullGoesBackToQtDialogs) {
  {
    test::FakeDialogHost host;
    EXPECT_EQ(&CurrentDialogHost(), &host);
  }
  EXPECT_NE(dynamic_cast<QtDialogHost*>(&CurrentDialogHost()), nullptr);
}

}  // namespace
}  // namespace zelvane
