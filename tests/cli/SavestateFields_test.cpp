// fields and set on savestates: the layout named by --genecyst or --kgen, the game by its marker.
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
  bool KGen() const { return GetParam().shift != 0; }
  std::uint64_t At(std::uint64_t genecystOffset) const { return genecystOffset - GetParam().shift; }

  test::TempFolder folder;
  const std::string path = folder.Path("state.gs1");
};

TEST_P(SavestateFields, ClassicStateShowsItsTwelveValuesInDecimal) {
  Bytes state = test::MakeSavestate("init", KGen());
  state[At(0x11BD8)] = 0x06;
  state[At(0x11BD9)] = 0x00;
  state[At(0x12299)] = 0xFF;
  state[At(0x1229A)] = 0xFF;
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
  expected[At(0x12299)] = 0x01;
  expected[At(0x1229A)] = 0xFF;
  expected[At(0x1228A)] = 9;
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_P(SavestateFields, KnucklesStateShowsAndSetsItsGrid) {
  const Bytes state = test::MakeSavestate("SM&K", KGen());
  WriteFile(path, state);
  const test::CliResult shown = RunCli({"fields", GetParam().flag, path});
  ASSERT_EQ(shown.status, 0) << shown.err;
  ASSERT_EQ(Lines(shown.out).size(), 1u);
  std::string digits = Lines(shown.out)[0].substr(std::string("picBonusRound\t").size());
  ASSERT_EQ(digits.size(), 2048u);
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
    EXPECT_EQ(ReadFile(path), state);
  }
}

TEST_P(SavestateFields, OnlyTheMarkerInThisLayoutOpensAnEditor) {
  // The marker lies past every place, so a state too short for a value has no marker either.
  Bytes cut = test::MakeSavestate("init", KGen());
  cut.resize(At(0x12474) + 3);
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

INSTANTIATE_TEST_SUITE_P(Layouts, SavestateFields,
                         testing::Values(LayoutCase{"--genecyst", 0}, LayoutCase{"--kgen", 0x3E0}),
                         [](const auto& info) { return info.param.shift ? "KGen" : "Genecyst"; });

}  // namespace
}  // namespace zelvane
