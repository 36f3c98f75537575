// Opening files into editors: the ROM and savestate dialogs, the editor table, the messages for
// what cannot be opened, the main toolbar's keys, the command line and dropped files.
#include "app/frmMain.h"
#include "editors/EditorWindows.h"
#include "tests/editors/ui/EditorTestSupport.h"
#include "tests/support/RomImages.h"
#include "ui/WindowRegistry.h"
#include "ui/widgets/StatusBar.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::MakeRomImage;
using test::WriteFile;

// Fixture members are built top down: settings, dialog host, temp folder, then the window. The
// constructor then resets the window registry and registers the editors, so every test starts with
// the full editor table. The destructor clears the registry again so no later test inherits it.
class OpeningTest : public ::testing::Test {
 protected:
  OpeningTest() {
    ClearWindowRegistry();
    RegisterEditorWindows();
    main_.resize(900, 700);
    main_.show();
  }
  ~OpeningTest() override { ClearWindowRegistry(); }

  // Writes the bytes under the temp folder and returns the path as a QString, ready to use as a
  // dialog answer.
  QString Write(const std::string& name, const Bytes& bytes) {
    const std::string path = folder_.Path(name);
    WriteFile(path, bytes);
    return QString::fromStdString(path);
  }
  // Captions come from each sub-window's widget title in creation order, so the lists compare the
  // order in which files were opened.
  QStringList Captions() const {
    QStringList captions;
    for (QMdiSubWindow* child : main_.Workspace()->subWindowList(QMdiArea::CreationOrder)) {
      captions << child->widget()->windowTitle();
    }
    return captions;
  }
  // Panel 1 is where outcomes that need no message box are reported.
  QString StatusText() const { return main_.sbStatus->PanelText(1); }
  // Queues one answer for the next file dialog: accepted, this path and the 1-based filter entry.
  // With no answer queued, a dialog comes back cancelled, as the cancel test relies on.
  void PickFile(const QString& path, int filterIndex = 1) {
    host_.fileAnswers.push_back({true, path, filterIndex});
  }

  test::IsolatedSettings settings_;
  test::FakeDialogHost host_;
  test::TempFolder folder_;
  frmMain main_;
};

TEST_F(OpeningTest, RomButtonOpensTheEditorCaptionedWithTheFileName) {
  const QString path = Write("Sonic One.bin", test::MakeSonic1Rom());
  PickFile(path);
  main_.LoadROM(false, {});
  // Exactly one dialog was shown, with the ROM title, the filter in description|pattern form and
  // the must-exist flag.
  ASSERT_EQ(host_.fileDialogs.size(), 1u);
  const FileDialog& shown = host_.fileDialogs[0].dialog;
  EXPECT_EQ(shown.DialogTitle, QStringLiteral("Select ROM File"));
  EXPECT_EQ(shown.Filter, QStringLiteral("Binary ROM Files (*.BIN)|*.BIN"));
  EXPECT_TRUE(shown.FileMustExist);
  // The caption is the game's prefix, a dash, then the file's name without its folder.
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("Sonic 1 ROM Hacking - Sonic One.bin")});
  auto* editor = qobject_cast<EditorWindow*>(main_.Workspace()->subWindowList()[0]->widget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->FilePath(), path);
  // Checks that the editor's controls were filled once the file loaded.
  EXPECT_EQ(test::Shown(test::Control(*editor, "cboLevelSelect(3)")), QStringLiteral("LZ1"));
}

TEST_F(OpeningTest, SameRomTwiceGivesTwoIndependentEditors) {
  const QString path = Write("twice.bin", test::MakeSonic1Rom());
  PickFile(path);
  // One answer is queued for each LoadROM call, since each dialog takes one.
  PickFile(path);
  main_.LoadROM(false, {});
  main_.LoadROM(false, {});
  const auto children = main_.Workspace()->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(children.size(), 2);
  auto* first = qobject_cast<EditorWindow*>(children[0]->widget());
  auto* second = qobject_cast<EditorWindow*>(children[1]->widget());
  // Editing the first editor's text box must leave the second unchanged, so the same file yields
  // separate state.
  qobject_cast<QLineEdit*>(test::Control(*first, "txtLevelSelect(0)"))
      ->setText(QStringLiteral("ONE"));
  EXPECT_NE(test::Shown(test::Control(*second, "txtLevelSelect(0)")), QStringLiteral("ONE"));
}

// No answers are queued, so both dialogs come back cancelled. That must open no window and record
// no message.
TEST_F(OpeningTest, CancelledDialogOpensNothingAndSaysNothing) {
  main_.LoadROM(false, {});
  main_.LoadSaveState();
  EXPECT_TRUE(Captions().isEmpty());
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(OpeningTest, WhatCannotBeOpenedIsNamed) {
  // Each case writes a ROM and opens it. An empty title means the status bar must carry the text
  // and no box appears; otherwise exactly one critical box with that title and text is expected.
  struct Case {
    const char* what;
    Bytes rom;
    QString title;  // message box title; empty: the status bar speaks
    QString text;
  };
  Bytes s1k = MakeRomImage("GM MK-1563 -00", test::Titles("SONIC & KNUCKLES", "SONIC & KNUCKLES"),
                           0x200200);
  const std::string s1Serial = test::kSonic1Serial;
  // Copies the first game's serial into the image at offset 0x200180; the case expects the
  // special-stage ROM message for this image.
  std::copy(s1Serial.begin(), s1Serial.end(), s1k.begin() + 0x200180);
  const Case cases[] = {
      {"spinball",
       MakeRomImage("GN NK-1\x01"
                    "3\x01 -00",
                    test::kSpinballTitles),
       QStringLiteral("Unsupported ROM"),
       QStringLiteral("This ROM is not currently supported.\nYou have selected a(n) Sonic the "
                      "Hedgehog Spinball ROM.")},
      {"S1 locked on", s1k, QStringLiteral("Unsupported ROM"),
       QStringLiteral("This ROM is not currently supported.\nYou have selected a(n) Full 3-D "
                      "Special Stage ROM.")},
      {"unknown", Bytes(0x400, 0), QStringLiteral("Unsupported ROM"),
       QStringLiteral("This ROM is not currently supported.\nYou have selected a(n) Unknown ROM.")},
  };
  // Messages are cleared for each case, and a fresh answer is queued because each dialog takes
  // one.
  for (const Case& c : cases) {
    host_.messages.clear();
    PickFile(Write(std::string(c.what) + ".bin", c.rom));
    main_.LoadROM(false, {});
    if (c.title.isEmpty()) {
      EXPECT_TRUE(host_.messages.empty()) << c.what;
      EXPECT_EQ(StatusText(), c.text) << c.what;
    } else {
      ASSERT_EQ(host_.messages.size(), 1u) << c.what;
      EXPECT_EQ(host_.messages[0].title, c.title);
      EXPECT_EQ(host_.messages[0].text, c.text);
      EXPECT_EQ(host_.messages[0].icon, MessageIcon::Critical);
    }
  }
  // None of the refused ROMs leaves a window behind.
  EXPECT_TRUE(Captions().isEmpty());
}

TEST_F(OpeningTest, GameWhoseEditorIsMissingFromTheTableSaysSo) {
  // With the editor table emptied, a recognised game is reported in the status bar with no box,
  // and nothing opens.
  ClearWindowRegistry();
  PickFile(Write("two.bin", test::MakeSonic2Rom()));
  main_.LoadROM(false, {});
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(StatusText(),
            QStringLiteral("The editor for Sonic the Hedgehog 2 ROMs is not available yet."));
  EXPECT_TRUE(Captions().isEmpty());
}

// /proc/self/mem opens as a regular file, and reading the header from it fails.
TEST_F(OpeningTest, FileThatCannotBeReadSaysWhyNotThatTheGameIsWrong) {
  // A folder named like a ROM and a path that does not exist both fail at opening. The special
  // file opens but fails at reading, so the text names the step that failed, followed by the path.
  const QString folderPath = QString::fromStdString(folder_.Path("a folder.bin"));
  QDir().mkpath(folderPath);
  const QString missing = QString::fromStdString(folder_.Path("gone.bin"));
  const std::pair<QString, QString> cases[] = {
      {folderPath, QStringLiteral("Error: cannot open ")},
      {missing, QStringLiteral("Error: cannot open ")},
      {QStringLiteral("/proc/self/mem"), QStringLiteral("Error: cannot read ")},
  };
  for (const auto& [path, why] : cases) {
    host_.messages.clear();
    PickFile(path);
    main_.LoadROM(false, {});
    ASSERT_EQ(host_.messages.size(), 1u) << path.toStdString();
    // The box text must begin with the reason followed by the path, while the status text need
    // only begin with the reason.
    EXPECT_TRUE(host_.messages[0].text.startsWith(why + path))
        << host_.messages[0].text.toStdString();
    EXPECT_TRUE(StatusText().startsWith(why)) << path.toStdString();
  }
  EXPECT_TRUE(Captions().isEmpty());
}

// A QString cannot hold such a name, so the file is refused, named by its bytes.
TEST_F(OpeningTest, ANameThatIsNotUtf8IsRefusedNamingItsBytes) {
  // The \xE9 byte alone is not valid UTF-8. decodeName gives the QString a dialog or the command
  // line would pass, and the expected text spells the byte as the four characters \xE9, hence the
  // doubled backslash.
  WriteFile(folder_.Path("caf\xE9.bin"), test::MakeSonic1Rom());
  const QString decoded = QFile::decodeName(QByteArray::fromStdString(folder_.Path("caf\xE9.bin")));
  const QString expected = QStringLiteral("Error: cannot open ") +
                           QString::fromStdString(folder_.Path("caf\\xE9.bin")) +
                           QStringLiteral(
                               ": its name is not valid UTF-8. Rename the file and "
                               "open it again.");
  // The same refusal must come from both the dialog route and the command line, with the same box
  // and status text.
  const std::function<void()> routes[] = {
      [&] {
        PickFile(decoded);
        main_.LoadROM(false, {});
      },
      [&] { main_.RunCommandLine(QStringList{decoded}); },
  };
  for (const auto& open : routes) {
    host_.messages.clear();
    open();
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, expected) << host_.messages[0].text.toStdString();
    EXPECT_EQ(StatusText(), expected);
  }
  EXPECT_TRUE(Captions().isEmpty());
}

// A backslash in a name stays one backslash in the caption, while a newline shows as backslash and
// n. The command line and the dialog are each used once.
TEST_F(OpeningTest, CaptionsShowABackslashAndEscapeControlCharacters) {
  const QString slash = Write("back\\slash.bin", test::MakeSonic1Rom());
  const QString lines = Write("two\nlines.bin", test::MakeSonic1Rom());
  main_.RunCommandLine(QStringList{slash});
  PickFile(lines);
  main_.LoadROM(false, {});
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Sonic 1 ROM Hacking - back\\slash.bin"),
                                     QStringLiteral("Sonic 1 ROM Hacking - two\\nlines.bin")}));
}

TEST_F(OpeningTest, SavestateFilterEntryDecidesWhereTheMarkerIsRead) {
  // The image is 0x22478 zero bytes with the marker "init" at 0x12474. Under filter entry 1 the
  // state is recognised; under entry 2 the same file is not, so the chosen filter entry decides
  // where the marker is read.
  Bytes genecyst(0x22478, 0);
  std::copy_n("init", 4, genecyst.begin() + 0x12474);
  const QString path = Write("state.gs0", genecyst);
  struct Case {
    int filterIndex;
    bool recognised;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    host_.messages.clear();
    PickFile(path, c.filterIndex);
    main_.LoadSaveState();
    // back() is the dialog shown in this pass; earlier passes stay in the list.
    const FileDialog& shown = host_.fileDialogs.back().dialog;
    EXPECT_EQ(shown.DialogTitle, QStringLiteral("Select Savestate File"));
    EXPECT_EQ(shown.Filter, QStringLiteral("Genecyst Savestate Files (*.GS?)|*.GS?|KGen "
                                           "Savestate Files (*.KS?)|*.KS?|BlastEm and Genesis "
                                           "Plus GX Savestate Files|*.state *.state[0-9] *.gst"));
    if (c.recognised) {
      EXPECT_TRUE(host_.messages.empty());
      // A recognised savestate has no editor yet, and that is reported in the status bar, not a
      // box.
      EXPECT_EQ(StatusText(),
                QStringLiteral("The editor for this savestate is not available yet."));
    } else {
      ASSERT_EQ(host_.messages.size(), 1u);
      EXPECT_EQ(host_.messages[0].title, QStringLiteral("Unrecognized Savestate"));
      EXPECT_EQ(host_.messages[0].text,
                QStringLiteral("The savestate file selected is unrecognized."));
    }
  }
}

TEST_F(OpeningTest, ToolbarKeysDispatchCaseSensitively) {
  // The fixture never calls Start, so the toolbar is installed directly when it is absent.
  if (main_.tlbToolbar == nullptr) main_.InstallToolbar();
  ASSERT_NE(main_.tlbToolbar, nullptr);
  QStringList ran;
  // Registers a recording command for each tool key. The lambdas hold the list by reference, so
  // they must not run after this test returns.
  for (const char* key : {"Combine", "SMDtoBIN", "BINtoSMD", "IPS", "HexConvert", "About"}) {
    RegisterToolCommand(QLatin1String(key),
                        [&ran, key](IMainWindow&) { ran << QLatin1String(key); });
  }
  tolvar::_asxToolbar& bar = *main_.tlbToolbar->Toolbar();
  // Clicks every button except Window in index order. Rom and Savestate open their dialogs instead
  // of a registered command, and with no answers queued those dialogs open nothing.
  for (int index = 1; index <= bar.ButtonCount(); ++index) {
    const QString key = bar.ButtonKey(index);
    if (key == QStringLiteral("Window")) continue;  // pops a menu up; its own test covers it
    bar.ForceClick(index);
  }
  EXPECT_EQ(ran, (QStringList{QStringLiteral("Combine"), QStringLiteral("SMDtoBIN"),
                              QStringLiteral("BINtoSMD"), QStringLiteral("IPS"),
                              QStringLiteral("HexConvert"), QStringLiteral("About")}));
  ASSERT_EQ(host_.fileDialogs.size(), 2u) << "Rom and Savestate ask for a file";
  EXPECT_EQ(host_.fileDialogs[0].dialog.DialogTitle, QStringLiteral("Select ROM File"));
  EXPECT_EQ(host_.fileDialogs[1].dialog.DialogTitle, QStringLiteral("Select Savestate File"));

  // Keys compare case-sensitively: a key in another case does nothing.
  bar.SetButtonKey(2, QStringLiteral("rom"));
  bar.ForceClick(2);
  EXPECT_EQ(host_.fileDialogs.size(), 2u);
}

TEST_F(OpeningTest, CommandLineOpensEachKindOfFile) {
  const QString rom = Write("My Rom.Bin", test::MakeSonic1Rom());
  QStringList opened;
  // The SMD command is given a file ending .smd and the ROM is named .Bin, so file extensions
  // match regardless of case, unlike toolbar keys.
  RegisterFileCommand(QStringLiteral("SMD"), [&](IMainWindow&, const QString& p) {
    opened << QStringLiteral("SMD ") + p;
  });
  RegisterFileCommand(QStringLiteral("IPS"), [&](IMainWindow&, const QString& p) {
    opened << QStringLiteral("IPS ") + p;
  });
  const QString smd = Write("copier image.smd", Bytes(0x4200, 0));
  const QString ips = Write("fix.IPS", Bytes{'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F'});

  // A path with a space, split into two arguments, must still open as one file, and so must the
  // same path in quotes; both give the ROM editor, hence two captions.
  main_.RunCommandLine(rom.split(QLatin1Char(' ')));  // unquoted, split by the shell
  main_.RunCommandLine(QStringList{QLatin1Char('"') + rom + QLatin1Char('"')});
  main_.RunCommandLine(QStringList{smd});
  main_.RunCommandLine(ips.split(QLatin1Char(' ')));
  // The listed text file was never written and its extension has no command, so it opens nothing
  // and leaves no trace in either list.
  main_.RunCommandLine(QStringList{QString::fromStdString(folder_.Path("notes.txt"))});
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Sonic 1 ROM Hacking - My Rom.Bin"),
                                     QStringLiteral("Sonic 1 ROM Hacking - My Rom.Bin")}));
  EXPECT_EQ(opened, (QStringList{QStringLiteral("SMD ") + smd, QStringLiteral("IPS ") + ips}));
  // No command-line run may show a file dialog.
  EXPECT_TRUE(host_.fileDialogs.empty()) << "the command line shows no dialog";
}

TEST_F(OpeningTest, SecondGameRomsOpenInTheirOwnEditors) {
  const QString s2 = Write("two.bin", test::MakeSonic2Rom());
  const QString beta = Write("beta.bin", test::MakeSonic2BetaRom());
  // Two paths in one list open in order, and each game variant gets its own editor, told apart by
  // object name.
  main_.RunCommandLine(QStringList{s2, beta});
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Sonic 2 ROM Hacking - two.bin"),
                                     QStringLiteral("Sonic 2 v1.54 ROM Hacking - beta.bin")}));
  const auto windows = main_.Workspace()->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 2);
  EXPECT_EQ(windows[0]->widget()->objectName(), QStringLiteral("frmS2"));
  EXPECT_EQ(windows[1]->widget()->objectName(), QStringLiteral("frmS2Beta"));
  auto* editor = qobject_cast<EditorWindow*>(windows[0]->widget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(test::Shown(test::Control(*editor, "txtLevelSelect(2)")),
            QStringLiteral("CASINO NIGHT"));
  // A successful open leaves the status text empty.
  EXPECT_TRUE(StatusText().isEmpty()) << StatusText().toStdString();
}

TEST_F(OpeningTest, SeveralFilesOnTheCommandLineOrDroppedOpenOneByOne) {
  const QString a = Write("a.bin", test::MakeSonic1Rom());
  const QString b = Write("b.gen", test::MakeSonic1Rom());
  main_.RunCommandLine(QStringList{a, b});
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Sonic 1 ROM Hacking - a.bin"),
                                     QStringLiteral("Sonic 1 ROM Hacking - b.gen")}));

  QMimeData data;
  // The dropped URLs, b then a, must open in that order after the two files from the command line.
  data.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(a)});
  // A drop arrives after the drag entered the window, as the platform delivers it.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&main_, &enter);
  // Qt delivers a drop only after the drag-enter was accepted, so the test sends both events and
  // requires the enter to be accepted first.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&main_, &drop);
  EXPECT_EQ(Captions().size(), 4);
  EXPECT_EQ(Captions().at(2), QStringLiteral("Sonic 1 ROM Hacking - b.gen"));
  EXPECT_EQ(Captions().at(3), QStringLiteral("Sonic 1 ROM Hacking - a.bin"));
}

TEST_F(OpeningTest, HackCodeGetsItsOwnCaptionPrefix) {
  Bytes hack = MakeRomImage("GM XXXXXXXX-00", test::kSonic1Titles);
  const Bytes s1 = test::MakeSonic1Rom();
  std::copy(s1.begin() + 0x3000, s1.end(), hack.begin() + 0x3000);
  PickFile(Write("hoax.bin", hack));
  main_.LoadROM(false, {});
  EXPECT_EQ(Captions(),
            QStringList{QString::fromUtf8("Sonic 1 \u00DFETA HOAX ROM Hacking - hoax.bin")});
}

}  // namespace
}  // namespace zelvane
