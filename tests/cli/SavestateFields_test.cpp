// fields and set on savestates: the layout named by --genecyst or --kgen or told by the file, the
// game by its marker.
#include "tests/cli/CliRunner.h"
#include "tests/savestates/support/EmulatorStateImages.h"
#include "tests/support/RomImages.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelvane {
namespace {

using test::ReadFile;
using test::RunCli;
using test::WriteFile;

// getline splits on newlines and drops them. A final newline adds no empty line, so the sizes
// checked below count fields.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct LayoutCase {
  const char* flag;
  std::uint64_t shift;  // how much lower than in a Genecyst file the RAM image lies
};

class SavestateFields : public testing::TestWithParam<LayoutCase> {
 protected:
  // Any nonzero shift means the KGen layout; the instances give it 0x3E0.
  bool KGen() const { return GetParam().shift != 0; }
  // Maps a Genecyst file offset into this layout: 0x11BD8 stays 0x11BD8 for Genecyst and becomes
  // 0x117F8 for KGen.
  std::uint64_t At(std::uint64_t genecystOffset) const { return genecystOffset - GetParam().shift; }

  test::TempFolder folder;
  const std::string path = folder.Path("state.gs1");
};

TEST_P(SavestateFields, ClassicStateShowsItsTwelveValuesInDecimal) {
  Bytes state = test::MakeSavestate("init", KGen());
  // vscMisc(0) is two bytes read high first, so 0x06, 0x00 shows as 1536.
  state[At(0x11BD8)] = 0x06;
  state[At(0x11BD9)] = 0x00;
  // vscMisc(7) is read the same way, so 0xFF, 0xFF shows as 65535.
  state[At(0x12299)] = 0xFF;
  state[At(0x1229A)] = 0xFF;
  // vscMisc(11) is one byte, shown as 7.
  state[At(0x122CF)] = 0x07;
  WriteFile(path, state);
  const test::CliResult result = RunCli({"fields", GetParam().flag, path});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "vscMisc(0)\t1536");
  EXPECT_EQ(lines[7], "vscMisc(7)\t65535");
  EXPECT_EQ(lines[11], "vscMisc(11)\t7");
}

TEST_P(SavestateFields, SetWritesOnlyTheNamedPlaces) {
  const Bytes state = test::MakeSavestate("init", KGen());
  WriteFile(path, state);
  const test::CliResult result =
      RunCli({"set", GetParam().flag, path, "vscMisc(7)=0x1FF", "vscMisc(5)=9"});
  ASSERT_EQ(result.status, 0) << result.err;
  Bytes expected = state;
  // 0x1FF is split high byte first over vscMisc(7)'s two bytes. Comparing the whole file shows
  // nothing else changed.
  expected[At(0x12299)] = 0x01;
  expected[At(0x1229A)] = 0xFF;
  // vscMisc(5) is one byte at 0x1228A.
  expected[At(0x1228A)] = 9;
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_P(SavestateFields, KnucklesStateShowsAndSetsItsGrid) {
  const Bytes state = test::MakeSavestate("SM&K", KGen());
  WriteFile(path, state);
  const test::CliResult shown = RunCli({"fields", GetParam().flag, path});
  ASSERT_EQ(shown.status, 0) << shown.err;
  ASSERT_EQ(Lines(shown.out).size(), 1u);
  // Each byte takes two digits, so 2048 digits cover the 1024 bytes from 0x11578 to 0x11977.
  std::string digits = Lines(shown.out)[0].substr(std::string("picBonusRound\t").size());
  ASSERT_EQ(digits.size(), 2048u);
  // The first pair sets the grid's first byte, and the last pair its last.
  digits.replace(0, 2, "05");
  digits.replace(2046, 2, "03");
  const test::CliResult set = RunCli({"set", GetParam().flag, path, "picBonusRound=" + digits});
  ASSERT_EQ(set.status, 0) << set.err;
  Bytes expected = state;
  expected[At(0x11578)] = 5;
  expected[At(0x11977)] = 3;
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_P(SavestateFields, RefusalsLeaveTheFileAsItWas) {
  const Bytes state = test::MakeSavestate("init", KGen());
  WriteFile(path, state);
  // vscMisc(3) takes one byte and vscMisc(7) two, hence the two ranges. FF without 0x is not a
  // number, and vscMisc(12) is past the twelve fields 0 to 11.
  struct {
    std::vector<std::string> args;
    std::string error;
  } const cases[] = {
      {{"vscMisc(3)=256"}, "vscMisc(3): out of range: this value takes 0 to 255"},
      {{"vscMisc(7)=65536"}, "vscMisc(7): out of range: this value takes 0 to 65535"},
      {{"vscMisc(7)=12", "vscMisc(0)=FF"}, "vscMisc(0): expected a number"},
      {{"vscMisc(12)=1"}, "vscMisc(12): no such field in frmS123Save"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"set", GetParam().flag, path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::CliResult result = RunCli(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("zelvane-cli: " + c.error, 0), 0u) << result.err;
    // In the third case the valid vscMisc(7)=12 comes first, yet the file is unchanged: nothing is
    // written unless every assignment is accepted.
    EXPECT_EQ(ReadFile(path), state);
  }
}

TEST_P(SavestateFields, OnlyTheMarkerInThisLayoutOpensAnEditor) {
  // The marker lies past every place, so a state too short for a value has no marker either.
  Bytes cut = test::MakeSavestate("init", KGen());
  // Cut one byte short of the four-byte marker at 0x12474.
  cut.resize(At(0x12474) + 3);
  // The cases are the other layout's state, a marker in the wrong case, and the cut state.
  const Bytes cases[] = {test::MakeSavestate("init", !KGen()), test::MakeSavestate("INIT", KGen()),
                         cut};
  for (const Bytes& state : cases) {
    WriteFile(path, state);
    const test::CliResult result = RunCli({"set", GetParam().flag, path, "vscMisc(0)=1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "zelvane-cli: " + path + ": The savestate file selected is unrecognized.\n");
    EXPECT_EQ(ReadFile(path), state);
  }
}

// KGen states lie 0x3E0 bytes lower than Genecyst ones, and the suffixes name each layout.
INSTANTIATE_TEST_SUITE_P(Layouts, SavestateFields,
                         testing::Values(LayoutCase{"--genecyst", 0}, LayoutCase{"--kgen", 0x3E0}),
                         [](const auto& info) { return info.param.shift ? "KGen" : "Genecyst"; });

// Without a flag: the first bytes, then the extension, then a ROM header, then the marker places.
TEST(SavestateFieldsUnflagged, TheFileTellsTheLayoutInOrder) {
  test::TempFolder folder;
  // A ROM with the Genecyst marker written into it. It is still read as a ROM, because the header
  // check comes before the marker places.
  Bytes romWithMarker = test::MakeSonic1Rom(0x22478);
  std::copy_n("init", 4, romWithMarker.begin() + 0x12474);
  // genecyst.ks0 holds a Genecyst state, but its extension picks KGen, where no marker lies, so it
  // is refused. The same bytes named genecyst.bin fall through to the marker places.
  struct {
    const char* name;
    Bytes bytes;
    const char* firstLine;  // null: refused
  } const cases[] = {
      {"blastem.bin", test::BlastEmState(test::GameRam()), "vscMisc(0)\t"},
      {"compressed.gs0", test::RzipState(test::RaState(test::GpgxState(test::GameRam())), 0x40000),
       "vscMisc(0)\t"},
      {"genecyst.ks0", test::MakeSavestate("init", false), nullptr},  // read as KGen
      {"genecyst.bin", test::MakeSavestate("init", false), "vscMisc(0)\t"},
      {"knuckles.dat", test::MakeSavestate("SM&K", true), "picBonusRound\t"},
      {"rom.bin", romWithMarker, "txtLevelSelect(0)\t"},
  };
  for (const auto& c : cases) {
    const std::string path = folder.Path(c.name);
    WriteFile(path, c.bytes);
    const test::CliResult result = RunCli({"fields", path});
    if (c.firstLine == nullptr) {
      EXPECT_EQ(result.status, 1) << c.name;
      EXPECT_EQ(result.err,
                "zelvane-cli: " + path + ": The savestate file selected is unrecognized.\n");
      continue;
    }
    ASSERT_EQ(result.status, 0) << c.name << result.err;
    // Only the first line's field name is compared.
    EXPECT_EQ(result.out.rfind(c.firstLine, 0), 0u) << c.name << result.out.substr(0, 40);
  }
}

TEST(SavestateFieldsUnflagged, NoneOrBothMarkersNameBothFlags) {
  test::TempFolder folder;
  Bytes both = test::MakeSavestate("init", false);
  // 0x12094 is 0x12474 - 0x3E0, the KGen marker place. So a Genecyst init state with SM&K there
  // has a marker in both layouts.
  std::copy_n("SM&K", 4, both.begin() + 0x12094);
  const std::pair<Bytes, std::string> cases[] = {
      {both, "holds a game marker in both savestate layouts\n"},
      {test::MakeSavestate("none", false), "This ROM is not currently supported.\n"},
  };
  for (const auto& [bytes, reason] : cases) {
    const std::string path = folder.Path("state.bin");
    WriteFile(path, bytes);
    const test::CliResult result = RunCli({"set", path, "vscMisc(5)=1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("zelvane-cli: " + path + ": " + reason, 0), 0u) << result.err;
    // Both refusals end with the hint to name the layout.
    EXPECT_NE(result.err.find("zelvane-cli: hint: for a savestate, add --genecyst or --kgen\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(ReadFile(path), bytes);
  }
}

TEST(SavestateFieldsUnflagged, SetChangesAnotherEmulatorsStateAndRefusesADamagedOne) {
  test::TempFolder folder;
  const std::string path = folder.Path("game.state2");
  const Bytes ram = test::GameRam();
  WriteFile(path, test::GpgxState(ram));
  const test::CliResult set = RunCli({"set", path, "vscMisc(7)=0xABCD", "vscMisc(5)=0x99"});
  ASSERT_EQ(set.status, 0) << set.err;
  Bytes changed = ram;
  // In this RAM image vscMisc(7) lies at 0xFE21 and vscMisc(5) at 0xFE12. Each is 0x2478 below its
  // Genecyst offset, 0x12299 and 0x1228A.
  changed[0xFE21] = 0xAB;
  changed[0xFE22] = 0xCD;
  changed[0xFE12] = 0x99;
  // The expected state is rebuilt from the changed RAM, so it differs from the original only by
  // these bytes.
  EXPECT_EQ(ReadFile(path), test::GpgxState(changed));

  Bytes cut = test::BlastEmState(ram);
  // Cutting one byte off the end is enough for a section to run past the file.
  cut.pop_back();
  WriteFile(path, cut);
  const test::CliResult refused = RunCli({"set", path, "vscMisc(5)=1"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "zelvane-cli: set: " + path +
                             ": a section of the BlastEm state runs past the end of the file\n");
  // The refused file is left as it was.
  EXPECT_EQ(ReadFile(path), cut);
}

}  // namespace
}  // namespace zelvane
