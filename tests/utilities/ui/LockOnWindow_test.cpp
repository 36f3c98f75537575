// The Lock-On combiner window: choosing the two ROMs, the prediction of the result, and writing it.
#include "catalog/RomChecksum.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/KeyboardReach.h"
#include "tests/utilities/core/BpsTestPatch.h"
#include "tests/utilities/ui/UtilityUiSupport.h"
#include "ui/platform/Settings.h"
#include "ui/widgets/ImageList.h"
#include "utilities/windows/frmLockOn.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace zelvane::test {
namespace {

using test::HexCrc;
using test::ReferenceCrc32;

class LockOnWindow : public UtilityWindowTest {
 protected:
  LockOnWindow() {
    // The source ROMs are written before the window opens so that every Choose finds them, and
    // "program" starts out empty.
    WriteFile(Path("sk.bin"), knuckles);
    WriteFile(Path("s2.bin"), Sonic2Rom());
    WriteFile(Path("s3.bin"), Sonic3Rom());
    std::filesystem::create_directory(Path("program"));
    // Press returns the window that the "Combine" key opens. StartsEmptyWithItsTexts shows that a
    // second press returns this same instance.
    window = Press<frmLockOn>("Combine");
    window->SetProgramFolder(QPath("program"));
  }
  // Queues one accepted dialog answer naming the file in the test folder, then clicks that slot's
  // Select button. Slot 0 is the first ROM and slot 1 the second. Events are not processed here,
  // so checks run right after the click returns.
  void Choose(int slot, const char* name) {
    host.fileAnswers = {{true, QPath(name)}};
    window->cmdSelect[slot]->click();
  }
  // True only if the slot's picture matches, pixel for pixel, the named 48-pixel picture scaled to
  // 48 by 48 the same way (aspect kept, smooth). A different size or scaling makes it false.
  bool Shows(int slot, const char* key) const {
    const QImage expected = MakeRomPictures(48)
                                .Picture(QLatin1String(key))
                                .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .toImage();
    return window->imgRom[slot]->pixmap().toImage() == expected;
  }
  // Answers the save dialog with the output name, clicks Create, then waits in Finish for the run
  // to end, so the checks that follow see the finished file and the final status.
  void Create(const char* output) {
    host.fileAnswers = {{true, QPath(output)}};
    window->cmdCreate->click();
    Finish(*window);
  }

  // Kept so tests can build the expected output from these bytes and check afterwards that sk.bin
  // was not changed.
  const Bytes knuckles = KnucklesRom();
  frmLockOn* window = nullptr;
};

// With nothing chosen, every slot shows "None" and the "U" picture, the serials show the zeroed
// placeholder, and Create stays disabled.
TEST_F(LockOnWindow, StartsEmptyWithItsTexts) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Sonic & Knuckles Lock-On ROM Combiner"));
  EXPECT_EQ(ShownText(window->fraRom[0]->title()), QStringLiteral("ROM 1 (Sonic & Knuckles)"));
  EXPECT_EQ(ShownText(window->fraRom[1]->title()), QStringLiteral("ROM 2 (Lock-On ROM)"));
  EXPECT_EQ(ShownText(window->fraRom[2]->title()), QStringLiteral("ROM 3 (Result ROM)"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(window->lblName[i]->text(), QStringLiteral("None"));
    EXPECT_TRUE(Shows(i, "U"));
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(window->lblSNText[i]->text(), QStringLiteral("Serial Number:"));
    EXPECT_EQ(window->lblSN[i]->text(), QStringLiteral("GM 00000000-00"));
    EXPECT_EQ(window->cmdSelect[i]->text().remove(QLatin1Char('&')),
              QStringLiteral("Select ROM File..."));
  }
  EXPECT_EQ(window->cmdCreate->text().remove(QLatin1Char('&')), QStringLiteral("Create Resut ROM"));
  EXPECT_FALSE(window->cmdCreate->isEnabled());
  // A second press must give back the same window and add no child, so ChildCount stays at 1.
  EXPECT_EQ(Press<frmLockOn>("Combine"), window) << "one shared instance";
  EXPECT_EQ(ChildCount(), 1);
}

TEST_F(LockOnWindow, KnucklesAndSonic3MakeTheCleanedImageWithSram) {
  // Slot 1 is chosen first: the second ROM alone is named and pictured, but Create waits until
  // slot 0 is filled too.
  Choose(1, "s3.bin");
  EXPECT_FALSE(window->cmdCreate->isEnabled()) << "ROM 1 is still missing";
  EXPECT_EQ(window->lblName[1]->text(), QStringLiteral("Sonic the Hedgehog 3"));
  EXPECT_TRUE(Shows(1, "S3"));
  Choose(0, "sk.bin");
  // One dialog per Choose, so index 1 is the dialog for slot 0.
  ASSERT_EQ(host.fileDialogs.size(), 2u);
  EXPECT_EQ(host.fileDialogs[1].dialog.DialogTitle, QStringLiteral("Select ROM File"));
  EXPECT_EQ(host.fileDialogs[1].dialog.Filter, QStringLiteral("Binary ROM Images (*.BIN)|*.BIN"));
  EXPECT_EQ(window->lblSN[0]->text(), QStringLiteral("GM MK-1563 -00"));
  EXPECT_TRUE(window->cmdCreate->isEnabled());
  EXPECT_EQ(window->lblName[2]->text(), QStringLiteral("Sonic the Hedgehog 3 & Knuckles"));
  EXPECT_TRUE(Shows(2, "S3K"));

  Create("out.bin");
  EXPECT_EQ(host.fileDialogs.back().dialog.Filter,
            QStringLiteral("Binary ROM Files (*.BIN)|*.BIN"));
  EXPECT_TRUE(host.fileDialogs.back().dialog.ConfirmReplace);
  EXPECT_EQ(StatusText(), QStringLiteral("ROM combination complete."));
  EXPECT_TRUE(ProgressAtRest());
  // The expected output is the Knuckles ROM with two bytes changed and a 12-byte block copied in
  // at 0x1B0, followed by the whole Sonic 3 ROM. Its length is therefore the Knuckles size plus
  // the Sonic 3 size.
  Bytes expected = knuckles;
  expected[0x3B5] = 0x02, expected[0x433] = 0x2C;
  const Bytes sram = {0x52, 0x41, 0xF8, 0x20, 0x00, 0x20, 0x00, 0x01, 0x00, 0x20, 0x03, 0xFF};
  std::copy(sram.begin(), sram.end(), expected.begin() + 0x1B0);
  const Bytes s3 = Sonic3Rom();
  expected.insert(expected.end(), s3.begin(), s3.end());
  EXPECT_EQ(ReadFile(Path("out.bin")), expected);
  // The edits go only into the output, so the chosen source file must stay byte for byte as
  // written.
  EXPECT_EQ(ReadFile(Path("sk.bin")), knuckles);
  for (QGroupBox* frame : window->fraRom) EXPECT_TRUE(frame->isEnabled());
}

TEST_F(LockOnWindow, ShowsEachRomsCrc32AndFixesTheChecksumWhenTicked) {
  EXPECT_FALSE(window->chkFixChecksum->isChecked()) << "off by default";
  EXPECT_EQ(ShownText(window->chkFixChecksum->text()), QStringLiteral("Fix the header checksum"));
  Choose(0, "sk.bin");
  Choose(1, "s3.bin");
  // Each label is "CRC32 " followed by the hex form HexCrc gives for the CRC-32 of the whole file,
  // computed independently by ReferenceCrc32.
  EXPECT_EQ(window->lblCrc[0]->text(),
            QStringLiteral("CRC32 ") + QString::fromStdString(HexCrc(ReferenceCrc32(knuckles))));
  EXPECT_EQ(window->lblCrc[1]->text(),
            QStringLiteral("CRC32 ") + QString::fromStdString(HexCrc(ReferenceCrc32(Sonic3Rom()))));
  // Ticking the box stores "1" under Lock-On/FixChecksum at once, before any run.
  window->chkFixChecksum->setChecked(true);
  EXPECT_EQ(GetSetting(QStringLiteral("Lock-On"), QStringLiteral("FixChecksum")),
            QStringLiteral("1"));
  Create("out.bin");
  EXPECT_TRUE(
      StatusText().startsWith(QStringLiteral("ROM combination complete; header checksum set to ")))
      << StatusText().toStdString();
  // The output's header checksum must be readable and must agree with the data, which shows the
  // fix reached the output.
  RomChecksum checksum;
  ASSERT_TRUE(ReadRomChecksum(Path("out.bin"), checksum).ok());
  EXPECT_TRUE(checksum.ok());
  EXPECT_EQ(ReadFile(Path("sk.bin")), knuckles);
}

TEST_F(LockOnWindow, Sonic2NeedsCombineDatAndSaysSoBeforehand) {
  Choose(0, "sk.bin");
  Choose(1, "s2.bin");
  // Before any run, the predicted name for a Sonic 2 combination gets a second line saying the
  // data file is missing. Creating then fails with an error status and writes no output.
  EXPECT_EQ(window->lblName[2]->text(),
            QStringLiteral("Knuckles in Sonic the Hedgehog 2\nCOMBINE.DAT is missing"));
  Create("out.bin");
  EXPECT_TRUE(StatusText().startsWith(QStringLiteral("Error: COMBINE.DAT")));
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));

  // Once COMBINE.DAT exists under DataHome/zelvane, choosing slot 1 again shows the plain name.
  // The output is Knuckles with the same two bytes changed, then Sonic 2, then the data file's
  // bytes, with nothing copied in at 0x1B0.
  const Bytes secondary = Pattern(0x40, 8);
  QDir(DataHome()).mkpath(QStringLiteral("zelvane"));
  WriteFile(DataHome().toStdString() + "/zelvane/COMBINE.DAT", secondary);
  Choose(1, "s2.bin");
  EXPECT_EQ(window->lblName[2]->text(), QStringLiteral("Knuckles in Sonic the Hedgehog 2"));
  Create("out.bin");
  EXPECT_EQ(StatusText(), QStringLiteral("ROM combination complete."));
  Bytes expected = knuckles;
  expected[0x3B5] = 0x02, expected[0x433] = 0x2C;
  const Bytes s2 = Sonic2Rom();
  expected.insert(expected.end(), s2.begin(), s2.end());
  expected.insert(expected.end(), secondary.begin(), secondary.end());
  EXPECT_EQ(ReadFile(Path("out.bin")), expected);
}

// A first ROM that is not Knuckles gets a critical message naming the game, and the slot stays
// "None". Create therefore stays disabled even with a valid second ROM.
TEST_F(LockOnWindow, AFirstRomThatIsNotKnucklesIsRefusedWithAMessage) {
  Choose(0, "s2.bin");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, QStringLiteral("Incorrect ROM"));
  EXPECT_EQ(host.messages[0].text, QStringLiteral("The first ROM must be Sonic & Knuckles.\n"
                                                  "You have selected Sonic the Hedgehog 2."));
  EXPECT_EQ(host.messages[0].icon, MessageIcon::Critical);
  EXPECT_EQ(window->lblName[0]->text(), QStringLiteral("None"));
  Choose(1, "s3.bin");
  EXPECT_FALSE(window->cmdCreate->isEnabled());

  // A false answer stands for a cancelled dialog, which must show no message.
  host.fileAnswers = {{false, {}}};
  window->cmdSelect[0]->click();
  EXPECT_EQ(host.messages.size(), 1u) << "a cancelled dialog does nothing more";
}

TEST_F(LockOnWindow, AnOutputThatIsASourceIsRefused) {
  Choose(0, "sk.bin");
  Choose(1, "s3.bin");
  // The output named here is the second source itself. The run must end in an error and leave
  // s3.bin byte-identical.
  Create("s3.bin");
  EXPECT_TRUE(StatusText().startsWith(QStringLiteral("Error: ")));
  EXPECT_EQ(ReadFile(Path("s3.bin")), Sonic3Rom());
}

TEST_F(LockOnWindow, ASourceReplacedByAnotherGameSinceItWasChosenIsRefused) {
  Choose(0, "sk.bin");
  Choose(1, "s3.bin");
  // The sources are checked again at Create. Here s3.bin now holds Sonic 2, and out.bin already
  // holds 16 bytes of 0xAA, which must survive the refusal.
  WriteFile(Path("s3.bin"), Sonic2Rom());
  WriteFile(Path("out.bin"), Bytes(16, 0xAA));
  // Cleared so the count covers only the message from this Create.
  host.messages.clear();
  Create("out.bin");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, QStringLiteral("Incorrect ROM"));
  EXPECT_TRUE(host.messages[0].text.contains(QPath("s3.bin")))
      << host.messages[0].text.toStdString();
  EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("it is now Sonic the Hedgehog 2")))
      << host.messages[0].text.toStdString();
  EXPECT_EQ(ReadFile(Path("out.bin")), Bytes(16, 0xAA));

  // Second round: s3.bin is correct again, but sk.bin now holds Sonic 3, so the first slot's
  // recheck is the one that refuses.
  WriteFile(Path("s3.bin"), Sonic3Rom());
  WriteFile(Path("sk.bin"), Sonic3Rom());
  host.messages.clear();
  Create("out.bin");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("it is now Sonic the Hedgehog 3")));
  EXPECT_EQ(ReadFile(Path("out.bin")), Bytes(16, 0xAA));
}

TEST_F(LockOnWindow, ANameThatIsNotUtf8IsRefusedNamingItsBytes) {
  // The name ends in the lone byte 0xE9, which is not valid UTF-8. decodeName turns it into a
  // QString the way a dialog would, and the message must show the byte escaped as \xE9.
  WriteFile(Path("caf\xE9.bin"), knuckles);
  host.fileAnswers = {{true, QFile::decodeName(QByteArray::fromStdString(Path("caf\xE9.bin")))}};
  window->cmdSelect[0]->click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(
      host.messages[0].text.contains(QStringLiteral("caf\\xE9.bin: its name is not valid UTF-8")))
      << host.messages[0].text.toStdString();
  EXPECT_EQ(window->lblName[0]->text(), QStringLiteral("None"));
}

TEST_F(LockOnWindow, ASerialOfControlBytesShowsEscaped) {
  Bytes rom = Sonic3Rom();
  // The 11 bytes from 0x183 up to 0x18E are zeroed and the third of them is set to a newline. The
  // serial is shown after "GM " as 11 escapes, two \x00, then \n, then eight \x00.
  std::fill(rom.begin() + 0x183, rom.begin() + 0x18E, 0);
  rom[0x185] = '\n';
  WriteFile(Path("odd.bin"), rom);
  Choose(1, "odd.bin");
  EXPECT_EQ(window->lblSN[1]->text(),
            QStringLiteral("GM \\x00\\x00\\n\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"));
}

TEST_F(LockOnWindow, StopDuringAHugeSecondRomKeepsTheTargetAndLeavesNoTemporaryFile) {
  WriteFile(Path("big.bin"), Sonic3Rom());
  // Extending the file past the Sonic 3 bytes makes a 256 MiB (256 << 20) second ROM, so the run
  // is still writing when the close arrives.
  std::filesystem::resize_file(Path("big.bin"), 256ull << 20);  // sparse
  const Bytes before(32, 0x5A);
  WriteFile(Path("out.bin"), before);
  Choose(0, "sk.bin");
  Choose(1, "big.bin");
  host.fileAnswers = {{true, QPath("out.bin")}};
  window->cmdCreate->click();
  // The run must still be going when polling starts, or the stop would test nothing.
  ASSERT_TRUE(window->Task().IsRunning());
  // Events are pumped until the status reports writing, or until the run ends.
  while (!StatusText().startsWith(QStringLiteral("Writing")) && window->Task().IsRunning())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  // Yes answers the stop question that closing a busy window raises.
  host.messageAnswers = {MessageAnswer::Yes};
  EXPECT_TRUE(CloseFrame(*window));
  EXPECT_EQ(host.messages.back().buttons, MessageButtons::YesNo);
  EXPECT_EQ(ReadFile(Path("out.bin")), before);
  // Exactly the files the fixture and this test made must remain, so any leftover temporary file
  // fails this check.
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"big.bin", "out.bin", "program", "s2.bin", "s3.bin", "sk.bin"}));
  EXPECT_EQ(StatusText(), QStringLiteral("Stopped; nothing was written."));
}

// Whatever the font (here a large one), the prediction's note under the name is as high as its
// text wrapped at its width, and lies inside its frame and the window.
TEST_F(LockOnWindow, TheMissingDataFileNoteShowsWholeUnderTheName) {
  QFont large = window->font();
  large.setPointSizeF(large.pointSizeF() * 1.7);
  window->setFont(large);
  Choose(0, "sk.bin");
  Choose(1, "s2.bin");
  // Lets the new font's layout settle before anything is measured.
  QCoreApplication::processEvents();
  const QLabel& label = *window->lblName[2];
  ASSERT_TRUE(label.text().endsWith(QStringLiteral("\nCOMBINE.DAT is missing")));
  // The height the text needs when wrapped at the label's contents width, starting from a
  // zero-height box.
  const QRect text = label.fontMetrics().boundingRect(QRect(0, 0, label.contentsRect().width(), 0),
                                                      Qt::TextWordWrap, label.text());
  EXPECT_GE(label.contentsRect().height(), text.height());
  // The newline alone forces at least two lines.
  EXPECT_GE(text.height(), 2 * label.fontMetrics().height());
  // The label's rectangle, mapped into window coordinates and then into the frame's, must lie
  // inside each.
  const QRect inWindow(label.mapTo(window, QPoint(0, 0)), label.size());
  EXPECT_TRUE(window->rect().contains(inWindow));
  const QRect inFrame(label.mapTo(window->fraRom[2], QPoint(0, 0)), label.size());
  EXPECT_TRUE(window->fraRom[2]->contentsRect().contains(inFrame));
}

}  // namespace
}  // namespace zelvane::test
