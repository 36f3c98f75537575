// frmS2's WAV importer: choosing the file, the checks and questions, and the sample in the ROM.
#include "editors/windows/frmS2.h"
#include "tests/editors/core/sound/Sonic2Wavs.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/KeyboardReach.h"
#include "tests/support/RomImages.h"
#include "ui/SharedHelpers.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvane {
namespace {

// These bounds mark the sample region that an import overwrites. 0xF8001 − 0xF1E8C = 0x6175, which
// is 24,949 bytes, the capacity quoted in the too-long message.
constexpr std::size_t kSample = 0xF1E8C;
constexpr std::size_t kSampleEnd = 0xF8001;

// These are the middle lines the import question is expected to show for a file that is already in
// the target format, and for a file without a readable format header.
const char* const kAsItIs = "The WAV is 22,050 Hz 8-bit mono PCM; its sound is written as it is.";
const char* const kUnknown =
    "The WAV's format is unknown; its bytes after the first 56 are written as they are.";

// The question before an import, naming the file's format on its middle line.
QString Confirm(const char* format) {
  // Builds the exact three-line question: the fixed warning, the format line from the argument,
  // and the fixed request for confirmation.
  return QStringLiteral(
             "WARNING: The WAV import will take place immediately.\n%1\n"
             "Are you sure you want to do this?")
      .arg(QString::fromUtf8(format));
}

// Tests frmS2 directly, without the shared window base, so the ROM and WAV can be separate files
// in one temporary folder. The window starts on tab 5, the WAV Importer tab.
class frmS2WavTest : public ::testing::Test {
 protected:
  // rom_ and wav_ are built from folder_ in the initializer list. This works because folder_ is
  // declared above them and members are initialized in declaration order.
  frmS2WavTest() : rom_(folder_.Path("s2.bin")), wav_(folder_.Path("voice.wav")) {
    main_.show();
    main_.AddChildWindow(&window_);
    window_.TabStrip()->setCurrentIndex(5);
  }
  // Writes the image to disk and points the window at it. ProcessRom then loads it, so each test
  // starts from known file contents.
  void Open(const Bytes& rom) {
    test::WriteFile(rom_, rom);
    window_.SetFilePath(QString::fromStdString(rom_));
    window_.ProcessRom();
  }
  // Types the WAV's path and presses "Import!" from the keyboard.
  void Import(const std::string& path, std::initializer_list<MessageAnswer> answers = {}) {
    // Answers are queued before the press so the fake host can hand them, in order, to the message
    // boxes the import raises.
    for (const MessageAnswer answer : answers) host_.messageAnswers.push_back(answer);
    window_.txtWAV->setText(QString::fromStdString(path));
    window_.cmdImportWav->setFocus();
    // Space on the focused button presses it, so the import is reached from the keyboard rather
    // than by a direct call.
    QTest::keyClick(window_.cmdImportWav, Qt::Key_Space);
  }
  // Collects the titles of the message boxes shown so far, in the order they appeared.
  QStringList Titles() const {
    QStringList titles;
    for (const MessageRequest& message : host_.messages) titles << message.title;
    return titles;
  }
  // Reads the ROM back from disk, so assertions see what the import actually wrote.
  Bytes Rom() const { return test::ReadFile(rom_); }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::FakeMainWindow main_;
  test::TempFolder folder_;
  std::string rom_;
  std::string wav_;
  // window_ is declared last, so it is destroyed first, before the fake main window and host it
  // was attached to.
  frmS2 window_;
};

TEST_F(frmS2WavTest, TheTabHoldsItsTextsAndButtons) {
  EXPECT_EQ(test::ShownText(window_.cmdBrowse->text()), QStringLiteral("Browse..."));
  EXPECT_EQ(test::ShownText(window_.cmdImportWav->text()), QStringLiteral("Import!"));
  QStringList labels;
  // Frames()[5] is the WAV tab's frame. Only its labels are searched for the two fixed texts.
  for (const QLabel* label : window_.Frames()[5]->findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("Select a WAV file to import into Sonic 2.")));
  EXPECT_TRUE(labels.contains(QStringLiteral(
      "Notice: The WAV to import must be in 22,050Hz 8-bit Mono PCM format. Any other format may "
      "cause unpredictable results. The WAV must also not exceed 25,004 bytes.")));
}

TEST_F(frmS2WavTest, BrowsePutsTheChosenPathIntoTheBox) {
  // A false answer stands for a cancelled file dialog, so the box must keep "kept".
  host_.fileAnswers.push_back({false});
  window_.txtWAV->setText(QStringLiteral("kept"));
  window_.cmdBrowse->click();
  EXPECT_EQ(window_.txtWAV->text(), QStringLiteral("kept")) << "cancel changes nothing";
  const QString chosen = QString::fromStdString(wav_);
  // The second dialog answers with the WAV's path, which must land in the box unchanged.
  host_.fileAnswers.push_back({true, chosen});
  window_.cmdBrowse->click();
  EXPECT_EQ(window_.txtWAV->text(), chosen);
  ASSERT_EQ(host_.fileDialogs.size(), 2u);
  EXPECT_EQ(host_.fileDialogs[1].mode, FileDialogMode::Open);
  EXPECT_EQ(host_.fileDialogs[1].dialog.DialogTitle, QStringLiteral("Select WAV File"));
  EXPECT_EQ(host_.fileDialogs[1].dialog.Filter, QStringLiteral("WAV Files (*.WAV)|*.WAV"));
  // Choosing a file also remembers its folder, stored with a trailing slash.
  EXPECT_EQ(RememberedFolder(), QString::fromStdString(folder_.Root().string()) + QLatin1Char('/'));
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(frmS2WavTest, SampleSizedFilesArePlacedOrRefused) {
  struct Case {
    const char* what;
    Bytes wav;
    QStringList titles;  // the message boxes, in order
    bool written;
    const char* format = nullptr;  // the question's line naming it
  };
  // 25,004 bytes is the largest accepted size and 25,005 the smallest refused one. 50 bytes is
  // below the 56-byte header, so it is refused too. 3,000 bytes of 0x41 carries no format header
  // and is written raw.
  const Case cases[] = {
      {"25,004 bytes",
       test::MakeSampleWav(25004),
       {QStringLiteral("WAV Import"), QStringLiteral("Finished!")},
       true,
       kAsItIs},
      {"1,000 bytes",
       test::MakeSampleWav(1000),
       {QStringLiteral("WAV Import"), QStringLiteral("Finished!")},
       true,
       kAsItIs},
      {"no format header",
       Bytes(3000, 0x41),
       {QStringLiteral("WAV Import"), QStringLiteral("Finished!")},
       true,
       kUnknown},
      {"25,005 bytes", test::MakeSampleWav(25005), {QStringLiteral("WAV Import!")}, false},
      {"50 bytes", test::MakeSampleWav(50), {QStringLiteral("WAV Import!")}, false},
  };
  for (const Case& c : cases) {
    // Messages are cleared and a fresh ROM is opened for every case, so each case's titles and
    // bytes stand alone.
    host_.messages.clear();
    const Bytes rom = test::MakeSonic2Rom();
    Open(rom);
    test::WriteFile(wav_, c.wav);
    Import(wav_, {MessageAnswer::Yes});
    EXPECT_EQ(Titles(), c.titles) << c.what;
    Bytes expected = rom;
    if (c.written) {
      // The expected image zero-fills the whole sample region, then copies the file from byte 56
      // onward. For 25,004 bytes that is 24,948 bytes, leaving the region's last byte zero.
      std::fill(expected.begin() + kSample, expected.begin() + kSampleEnd, 0x00);
      std::copy(c.wav.begin() + 56, c.wav.end(), expected.begin() + kSample);
      // Only written cases reach the Yes/No question and the "Finished!" notice. Refused cases
      // show a single critical box instead.
      EXPECT_EQ(host_.messages[0].text, Confirm(c.format)) << c.what;
      EXPECT_EQ(host_.messages[0].buttons, MessageButtons::YesNo);
      EXPECT_EQ(host_.messages[0].icon, MessageIcon::Question);
      EXPECT_EQ(host_.messages[1].text, QStringLiteral("Finished importing the WAV."));
      EXPECT_EQ(host_.messages[1].icon, MessageIcon::Information);
    } else {
      EXPECT_EQ(host_.messages[0].icon, MessageIcon::Critical) << c.what;
    }
    EXPECT_EQ(Rom(), expected) << c.what;
  }
  // host_.messages is cleared at the start of each case, so what remains belongs to the last case,
  // the 50-byte file, and its message names the 56-byte minimum.
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_TRUE(host_.messages[0].text.contains(QStringLiteral("at least 56 bytes")));
}

TEST_F(frmS2WavTest, LargerFileMessageIsTheFixedOne) {
  const Bytes rom = test::MakeSonic2Rom();
  Open(rom);
  test::WriteFile(wav_, test::MakeSampleWav(25005));
  Import(wav_, {MessageAnswer::Yes});
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].title, QStringLiteral("WAV Import!"));
  // An oversized file gets this fixed text before any question, and the ROM stays as it was.
  EXPECT_EQ(host_.messages[0].text, QStringLiteral("The WAV must be 25,004 bytes or less."));
  EXPECT_EQ(Rom(), rom);
}

TEST_F(frmS2WavTest, TheQuestionNamesTheFormatWhetherItIsConvertedOrNot) {
  const struct {
    Bytes wav;
    const char* format;
  } cases[] = {
      {test::MakeWav(22050, 1, 8, Bytes(2000, 0x80)), kAsItIs},
      {Bytes(3000, 0x41), kUnknown},
      {test::MakeWav(11025, 1, 8, Bytes(2000, 0x80)),
       "The WAV is 11,025 Hz 8-bit mono PCM; it will be converted to 22,050Hz 8-bit Mono."},
      {test::MakeWav(22050, 1, 16, Bytes(4000, 0x00)),
       "The WAV is 22,050 Hz 16-bit mono PCM; it will be converted to 22,050Hz 8-bit Mono."},
  };
  // One ROM serves every case because each answer is No, so nothing should ever be written.
  const Bytes rom = test::MakeSonic2Rom();
  Open(rom);
  for (const auto& c : cases) {
    host_.messages.clear();
    test::WriteFile(wav_, c.wav);
    // Answering No still shows the question first. That confirms the format line is computed
    // before the answer is known, both for formats kept as they are and for formats to be
    // converted.
    Import(wav_, {MessageAnswer::No});
    ASSERT_EQ(host_.messages.size(), 1u) << c.format;
    EXPECT_EQ(host_.messages[0].title, QStringLiteral("WAV Import"));
    EXPECT_EQ(host_.messages[0].text, Confirm(c.format));
    EXPECT_EQ(Rom(), rom) << "No writes nothing";
  }
}

TEST_F(frmS2WavTest, OtherFormatsAreNamedConvertedOrRefusedByLength) {
  const Bytes rom = test::MakeSonic2Rom();
  Open(rom);
  // A half-second 44,100 Hz 16-bit stereo tone converts to 22,050 × 0.5 = 11,025 bytes. That fits
  // the 24,949-byte region, so it is written.
  test::WriteFile(wav_, test::MakeStereoTone(0.5));
  Import(wav_, {MessageAnswer::Yes});
  ASSERT_EQ(Titles(), (QStringList{QStringLiteral("WAV Import"), QStringLiteral("Finished!")}));
  EXPECT_EQ(host_.messages[0].text,
            QStringLiteral("WARNING: The WAV import will take place immediately.\nThe WAV is "
                           "44,100 Hz 16-bit stereo PCM; it will be converted to 22,050Hz 8-bit "
                           "Mono.\nAre you sure you want to do this?"));
  const Bytes saved = Rom();
  // Bytes outside [kSample, kSampleEnd) must match the original ROM exactly.
  EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + kSample, rom.begin()));
  EXPECT_TRUE(std::equal(saved.begin() + kSampleEnd, saved.end(), rom.begin() + kSampleEnd));
  const auto sound = saved.begin() + kSample;
  // The converted samples must swing above 150 and below 106. This shows a tone survived
  // conversion rather than a flat line.
  EXPECT_GT(*std::max_element(sound + 100, sound + 11000), 150);
  EXPECT_LT(*std::min_element(sound + 100, sound + 11000), 106);
  // The check starts at offset 11,026, just past the 11,025 converted bytes, and expects the rest
  // of the region to be zero-filled.
  EXPECT_TRUE(
      std::all_of(sound + 11026, saved.begin() + kSampleEnd, [](auto b) { return b == 0; }));

  host_.messages.clear();
  // The first import rewrote the ROM file, so the original is restored before the second case.
  test::WriteFile(rom_, rom);
  test::WriteFile(wav_, test::MakeStereoTone(2.0));
  Import(wav_, {MessageAnswer::Yes});
  ASSERT_EQ(Titles(), QStringList{QStringLiteral("WAV Import!")});
  // Two seconds at 22,050 Hz is 44,100 bytes. That is far above 24,949 bytes (24,949 / 22,050 ≈
  // 1.13 s), so the file is refused with no question.
  EXPECT_EQ(host_.messages[0].text,
            QStringLiteral("The WAV is too long: converted to 22,050Hz 8-bit Mono it lasts 2.00 "
                           "seconds. The sample holds 24,949 bytes, about 1.13 seconds."));
  EXPECT_EQ(Rom(), rom);
}

TEST_F(frmS2WavTest, NothingIsWrittenWithoutAYesOrAfterAFailure) {
  struct Case {
    const char* what;
    std::string wavPath;
    std::size_t romSize;
    MessageAnswer answer;
    QStringList titles;
  };
  const std::string missing = folder_.Path("missing.wav");
  // 0xF8000 bytes is one byte short of kSampleEnd (0xF8001). The question is still shown, but the
  // write then fails with a second, critical box.
  const Case cases[] = {
      {"answered No", "", 0x100000, MessageAnswer::No, {QStringLiteral("WAV Import")}},
      {"no such file", missing, 0x100000, MessageAnswer::Yes, {QStringLiteral("WAV Import!")}},
      {"a folder",
       folder_.Root().string(),
       0x100000,
       MessageAnswer::Yes,
       {QStringLiteral("WAV Import!")}},
      {"ROM too short for the sample",
       "",
       0xF8000,
       MessageAnswer::Yes,
       {QStringLiteral("WAV Import"), QStringLiteral("WAV Import!")}},
  };
  for (const Case& c : cases) {
    host_.messages.clear();
    const Bytes rom = test::MakeSonic2Rom(c.romSize);
    Open(rom);
    test::WriteFile(wav_, test::MakeSampleWav(1000));
    // An empty wavPath in a case means the WAV written just above. Otherwise the case's own path
    // is typed: a missing file or a folder.
    Import(c.wavPath.empty() ? wav_ : c.wavPath, {c.answer});
    EXPECT_EQ(Titles(), c.titles) << c.what;
    EXPECT_FALSE(Titles().contains(QStringLiteral("Finished!"))) << c.what;
    EXPECT_EQ(Rom(), rom) << c.what;
  }
  // After the loop the last message belongs to the short-ROM case, whose text mentions "too
  // short".
  EXPECT_TRUE(host_.messages.back().text.contains(QStringLiteral("too short")))
      << host_.messages.back().text.toStdString();

  host_.messages.clear();
  // No answers are queued here, and an empty path must raise no message at all.
  Import("");
  EXPECT_TRUE(host_.messages.empty()) << "an empty path does nothing";
}

TEST_F(frmS2WavTest, TheImportLeavesOtherEditsUnsaved) {
  const Bytes rom = test::MakeSonic2Rom();
  Open(rom);
  // The level-select text is edited but not saved before the import runs.
  auto* box = qobject_cast<QLineEdit*>(test::Control(window_, "txtLevelSelect(0)"));
  box->setText(QStringLiteral("EDITED"));
  test::WriteFile(wav_, test::MakeSampleWav(1000));
  Import(wav_, {MessageAnswer::Yes});
  EXPECT_EQ(box->text(), QStringLiteral("EDITED"));
  const Bytes saved = Rom();
  // The import touches only the sample region, so the edited text never reaches the file.
  EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + kSample, rom.begin()));
  // Reloading replaces the unsaved box text with the file's own text.
  window_.ProcessRom();
  EXPECT_EQ(box->text(), QStringLiteral("EMERALD HILL"));
}

}  // namespace
}  // namespace zelvane
