// fields and set from the command line: the same values and bytes as the editor windows.
#include "editors/core/Sonic1Layout.h"
#include "fields/EditorModel.h"
#include "fields/TextCodecs.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/RomImages.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelvane {
namespace {

using test::ReadFile;
using test::RunCli;
using test::WriteFile;

class FieldCommandsTest : public ::testing::Test {
 protected:
  // Each test gets a fresh Sonic 1 image in its own temporary folder, so a command's edits never
  // carry into another test.
  FieldCommandsTest() : rom_(folder_.Path("s1.bin")) { WriteFile(rom_, test::MakeSonic1Rom()); }

  test::TempFolder folder_;
  std::string rom_;
};

TEST_F(FieldCommandsTest, FieldsPrintsEveryControlAsTheWindowShowsIt) {
  Bytes rom = test::MakeSonic1Rom();
  const Bytes text = EncodeText1("MARBLE");
  // The second level-select text field starts 24 bytes after the first, at 0x35A2 + 24. The byte
  // at 0x3914 is the one the clear box is read from, and zone 9 goes into the second two-byte list
  // entry at 0x337A + 2.
  std::copy(text.begin(), text.end(), rom.begin() + 0x35A2 + 24);
  rom[0x3914] = 0xD1;
  rom[0x337A + 2] = 0x09;  // no table names zone 9
  WriteFile(rom_, rom);
  const test::CliResult result = RunCli({"fields", rom_});
  ASSERT_EQ(result.status, 0) << result.err;
  std::istringstream lines(result.out);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // The output is one line per control, in the form name, tab, value. This layout prints 43 lines,
  // with index 1 a text field, 21 to 23 lists, and the last two the check boxes.
  ASSERT_EQ(all.size(), 43u);
  // Text is printed with its padding, so six letters come out as six letters and 18 blanks.
  EXPECT_EQ(all[1], "txtLevelSelect(1)\tMARBLE" + std::string(18, ' ')) << "trailing spaces kept";
  EXPECT_EQ(all[21], "cboLevelSelect(0)\tLZ1");
  EXPECT_EQ(all[22], "cboLevelSelect(1)\t") << "nothing selected";
  EXPECT_EQ(all[23], "cboLevelSelect(2)\tGHZ3");
  EXPECT_EQ(all[41], "chkShowTitleCards\t1");
  EXPECT_EQ(all[42], "chkClearTitleCards\t0");
}

TEST_F(FieldCommandsTest, SetWritesWhatTheWindowsSaveWrites) {
  // Four assignments go in one call, including an empty list value, which leaves that list with no
  // selection.
  const std::vector<std::string> assignments = {"txtLevelSelect(3)=Star Light",
                                                "cboLevelSelect(5)=SBZ3", "chkShowTitleCards=0",
                                                "cboLevelSelect(6)="};
  const test::CliResult result =
      RunCli({"set", rom_, assignments[0], assignments[1], assignments[2], assignments[3]});
  ASSERT_EQ(result.status, 0) << result.err;

  // The same edits through the model the windows use, on a copy of the original.
  const std::string copy = folder_.Path("copy.bin");
  WriteFile(copy, test::MakeSonic1Rom());
  // The model the windows use applies the same edits in the same order. Byte-for-byte equality
  // with the CLI's file is the main check, and the spot checks below show a few of the bytes.
  EditorModel model(Sonic1Layout(), Sonic1InitialValues());
  ASSERT_TRUE(model.Load(copy).ok());
  ASSERT_TRUE(model.Set("txtLevelSelect(3)", "Star Light").ok());
  ASSERT_TRUE(model.Set("cboLevelSelect(5)", "SBZ3").ok());
  ASSERT_TRUE(model.Set("chkShowTitleCards", "0").ok());
  ASSERT_TRUE(model.Set("cboLevelSelect(6)", "").ok());
  ASSERT_TRUE(model.Save(copy).ok());
  const Bytes saved = ReadFile(rom_);
  EXPECT_EQ(saved, ReadFile(copy));
  // List entries are two bytes each from 0x337A, so entry 5 sits at 0x337A + 10 = 0x3384, and SBZ3
  // is stored there as 0x01, 0x03.
  EXPECT_EQ(saved[0x3384], 0x01);
  EXPECT_EQ(saved[0x3385], 0x03);
  EXPECT_EQ(saved[0x3910], 0x10);
  EXPECT_EQ(saved[0x338], 0x60);

  const test::CliResult fields = RunCli({"fields", rom_});
  // Reading back shows the text upper-cased and padded to 24 characters.
  EXPECT_NE(fields.out.find("txtLevelSelect(3)\tSTAR LIGHT              \n"), std::string::npos);
  EXPECT_NE(fields.out.find("cboLevelSelect(5)\tSBZ3\n"), std::string::npos);
}

// The title-card rule runs when the box becomes unchecked; a box set to what it shows is no
// change, and the other box's byte is written back as read.
TEST_F(FieldCommandsTest, SettingAFieldToItsValueRunsNoRule) {
  // Each case sets both boxes' bytes, runs one assignment and checks both bytes. The clear byte at
  // 0x3914 changes only when the show box goes from on to off.
  struct Case {
    std::uint8_t show;
    std::uint8_t clear;
    const char* assignment;
    std::uint8_t showAfter;
    std::uint8_t clearAfter;
  } const cases[] = {
      {0x10, 0xD1, "chkShowTitleCards=0", 0x10, 0xD1},  // already off: nothing changes
      {0x10, 0xD1, "chkShowTitleCards=1", 0x11, 0xD1},  // turned on: the other keeps its byte
      {0x11, 0xD1, "chkShowTitleCards=0", 0x10, 0xD0},  // turned off: the rule checks "Clear"
  };
  for (const Case& c : cases) {
    Bytes rom = test::MakeSonic1Rom();
    rom[0x3910] = c.show;
    rom[0x3914] = c.clear;
    WriteFile(rom_, rom);
    const test::CliResult result = RunCli({"set", rom_, c.assignment});
    ASSERT_EQ(result.status, 0) << result.err;
    const Bytes saved = ReadFile(rom_);
    EXPECT_EQ(saved[0x3910], c.showAfter) << c.assignment << " on " << int(c.show);
    EXPECT_EQ(saved[0x3914], c.clearAfter) << c.assignment << " on " << int(c.show);
  }
}

TEST_F(FieldCommandsTest, RefusalsLeaveTheFileUntouched) {
  // The file must stay identical after every refused command, including one whose first assignment
  // is valid, so nothing is written unless all assignments pass.
  const Bytes before = ReadFile(rom_);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // Value errors exit with 1 and a message naming the field, while a malformed argument exits with
  // 2. In the disabled-control case, the first assignment turns the show box off, which disables
  // the clear box before the second assignment reaches it.
  const Case cases[] = {
      {{"txtLevelSelect(0)=" + std::string(25, 'A')},
       1,
       "zelvane-cli: txtLevelSelect(0): longer than its field of 24 characters\n"},
      {{"cboLevelSelect(0)=SBZ3", "cboLevelSelect(1)=GHZ9"},
       1,
       "zelvane-cli: cboLevelSelect(1): \"GHZ9\" is not an item of its list\n"},
      {{"txtNothing(0)=A"}, 1, "zelvane-cli: txtNothing(0): no such field in frmS1\n"},
      {{"chkShowTitleCards=2"}, 1, "zelvane-cli: chkShowTitleCards: a check box takes 1 or 0\n"},
      {{"chkShowTitleCards=0", "chkClearTitleCards=0"},
       1,
       "zelvane-cli: chkClearTitleCards: the control is disabled\n"},
      {{"txtLevelSelect(0)=\xE2\x82\xAC"},
       1,
       "zelvane-cli: txtLevelSelect(0): the value holds characters the editor cannot show\n"},
      {{"txtLevelSelect(0)"}, 2, "zelvane-cli: txtLevelSelect(0): expected NAME=VALUE\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"set", rom_};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::CliResult result = RunCli(args);
    EXPECT_EQ(result.status, c.status) << c.message;
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(ReadFile(rom_), before) << c.message;
  }
}

TEST_F(FieldCommandsTest, FilesWithoutAnEditorAreNamedAsTheWindowNamesThem) {
  const std::string spinball = folder_.Path("spin.bin");
  // The serial literal is split so the \x01 escape does not take in the 3 after it.
  WriteFile(spinball, test::MakeRomImage("GN NK-1\x01"
                                         "3\x01 -00",
                                         test::kSpinballTitles));
  const std::string shortRom = folder_.Path("short.bin");
  // 0x1000 is 4096 bytes, short of the 14613 this editor needs, so the game is recognised and then
  // refused for length.
  WriteFile(shortRom, test::MakeRomImage(test::kSonic1Serial, test::kSonic1Titles, 0x1000));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // Without a savestate flag, an unsupported ROM gets two lines naming it and a hint; with
  // --genecyst, the same file is judged as a savestate. Both flags together, or no file at all,
  // are usage errors with exit 2 whose text is not compared.
  const Case cases[] = {
      {{"fields", spinball},
       1,
       "zelvane-cli: " + spinball +
           ": This ROM is not currently supported.\nzelvane-cli: " + spinball +
           ": You have selected a(n) Sonic the Hedgehog Spinball ROM.\nzelvane-cli: hint: for a "
           "savestate, add --genecyst or --kgen\n"},
      {{"fields", spinball, "--genecyst"},
       1,
       "zelvane-cli: " + spinball + ": The savestate file selected is unrecognized.\n"},
      {{"fields", shortRom},
       1,
       "zelvane-cli: fields: " + shortRom +
           " is too short for this editor: it has 4096 bytes, the editor needs 14613\n"},
      {{"fields", folder_.Path("gone.bin")},
       1,
       "zelvane-cli: fields: cannot open " + folder_.Path("gone.bin") +
           ": No such file or directory\n"},
      {{"fields", spinball, "--genecyst", "--kgen"}, 2, ""},
      {{"fields"}, 2, ""},
  };
  for (const Case& c : cases) {
    const test::CliResult result = RunCli(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    if (!c.message.empty()) EXPECT_EQ(result.err, c.message);
    // No case writes anything to standard output.
    EXPECT_TRUE(result.out.empty());
  }
}

}  // namespace
}  // namespace zelvane
