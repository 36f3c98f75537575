// fields --json and set --from: the fields as data for scripts, and every field's label.
#include "editors/core/EditorCatalog.h"
#include "savestates/core/SavestateLayouts.h"
#include "tests/cli/CliRunner.h"
#include "tests/support/RomImages.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace zelvane {
namespace {

using nlohmann::json;
using test::CliResult;
using test::ReadFile;
using test::RunCli;
using test::WriteFile;

class FieldJson : public ::testing::Test {
 protected:
  FieldJson() : rom_(folder_.Path("s1.bin")) { WriteFile(rom_, test::MakeSonic1Rom()); }
  test::TempFolder folder_;
  std::string rom_;
};

// The text listing and the JSON must agree line for line. Text line i must equal the name of
// element i, a tab, then its value. Every element must also carry a non-empty label.
TEST_F(FieldJson, ListsWhatTheTextListingShowsWithLabelsOffsetsAndSizes) {
  const CliResult text = RunCli({"fields", rom_});
  const CliResult data = RunCli({"fields", "--json", rom_});
  ASSERT_EQ(data.status, 0) << data.err;
  const json fields = json::parse(data.out);
  ASSERT_TRUE(fields.is_array());
  std::istringstream lines(text.out);
  std::size_t i = 0;
  for (std::string line; std::getline(lines, line); ++i) {
    // Stops the loop from indexing past the array when the text has more lines than the JSON has
    // elements.
    ASSERT_LT(i, fields.size());
    const json& field = fields[i];
    EXPECT_EQ(field["name"].get<std::string>() + "\t" + field["value"].get<std::string>(), line);
    EXPECT_FALSE(field["label"].get<std::string>().empty()) << line;
  }
  // Catches the opposite case, where the JSON has more elements than the text has lines.
  EXPECT_EQ(i, fields.size());
  EXPECT_EQ(fields[3]["label"], "Level select text, row 4");
  // Rows of the level select text are 24 bytes apart, so row 4 (index 3) starts at 0x35A2 + 72 =
  // 0x35EA.
  EXPECT_EQ(fields[3]["offset"], 0x35A2 + 3 * 24);
  EXPECT_EQ(fields[3]["size"], 24);
  // Numeric fields still come out as JSON strings, not JSON numbers.
  EXPECT_EQ(fields[41]["value"], "1") << "numbers are texts too";
}

// Collects the ROM editor layouts for five codes, skipping any code the catalog has no editor for.
// It then adds both save layouts for each of the two savestate formats. Labels must be non-empty
// and unique within each layout; the same label may appear in different layouts.
TEST(FieldLabels, EveryFieldOfEveryEditorHasItsOwnLabel) {
  std::vector<std::shared_ptr<const EditorLayout>> layouts;
  for (const char* code : {"S1", "S2", "S2v1.54", "S3", "SK"}) {
    if (auto editor = RomEditorLayoutFor(code)) layouts.push_back(editor->layout);
  }
  for (const SavestateLayout kind : {SavestateLayout::Genecyst, SavestateLayout::KGen}) {
    layouts.push_back(S123SaveLayout(kind));
    layouts.push_back(SKSaveLayout(kind));
  }
  // The four savestate layouts are always added, so at least four ROM editors must also have been
  // found.
  EXPECT_GE(layouts.size(), 8u);
  for (const auto& layout : layouts) {
    std::set<std::string> seen;
    for (const FieldSpec& field : layout->fields) {
      EXPECT_FALSE(field.label.empty()) << layout->window << " " << field.name;
      EXPECT_TRUE(seen.insert(field.label).second) << layout->window << " " << field.label;
    }
  }
}

// A JSON object of the given members, each value already JSON.
std::string Object(const std::vector<std::pair<std::string, std::string>>& members) {
  // `text.size() > 1` means a member already follows the opening brace, so the separator is
  // written only before the second and later members. For example, {{"a","1"},{"b","2"}} gives
  // {"a": 1, "b": 2}.
  std::string text = "{";
  for (const auto& [key, value] : members) {
    text += (text.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
  }
  return text + "}";
}

// Wraps text in double quotes, turning a plain name or value into a JSON string for Object.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// The copy receives the argument form of set and rom_ receives the same changes as JSON. The two
// files must end up byte for byte equal, first with the JSON read from a file and then with it
// read from standard input.
TEST_F(FieldJson, SetFromJsonWritesWhatSetWithArgumentsWrites) {
  const std::string copy = folder_.Path("copy.bin");
  WriteFile(copy, test::MakeSonic1Rom());
  const CliResult args =
      RunCli({"set", copy, "txtLevelSelect(0)=GREEN HILL", "chkShowTitleCards=0"});
  ASSERT_EQ(args.status, 0) << args.err;
  // Other members, as fields --json prints them, are passed over.
  const std::string input =
      "[" +
      Object({{"name", Quoted("txtLevelSelect(0)")},
              {"value", Quoted("GREEN HILL")},
              {"label", Quoted("x")},
              {"offset", "1"}}) +
      ", " + Object({{"name", Quoted("chkShowTitleCards")}, {"value", Quoted("0")}}) + "]";
  WriteFile(folder_.Path("in.json"), Bytes(input.begin(), input.end()));
  const CliResult file = RunCli({"set", rom_, "--from", folder_.Path("in.json")});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(ReadFile(rom_), ReadFile(copy));

  // Restores the pristine image so the stdin run starts from the same bytes the copy started from.
  WriteFile(rom_, test::MakeSonic1Rom());
  // `in` redirects in.json onto standard input, which `--from -` then reads.
  const test::Streams fromFile{.in = "<" + test::Quote(folder_.Path("in.json"))};
  const CliResult piped = RunCli({"set", rom_, "--from", "-"}, test::kCli, fromFile);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(ReadFile(rom_), ReadFile(copy));
}

// One refused input. `what` names the case in failure output, `input` is the content of in.json,
// and `message` is a substring stderr must contain.
struct BadJson {
  const char* what;
  std::string input;
  const char* message;
};

// Every case must exit with 1, explain itself on stderr and leave the image untouched. Two cases
// pair a valid first element with a bad second one ("an unknown name" and "a value the field
// refuses"). Their unchanged image shows that the whole array is checked before anything is
// written. Element numbers in the messages count from 1.
TEST_F(FieldJson, BadInputIsRefusedBeforeAnythingIsWritten) {
  const std::string show = Object({{"name", Quoted("chkShowTitleCards")}, {"value", Quoted("0")}});
  const BadJson cases[] = {
      {"not JSON", "[{\"name\": ", "not valid JSON"},
      {"an object", show, "not an array"},
      {"an element not an object", "[[\"chkShowTitleCards\", \"0\"]]",
       "element 1 of the JSON array is not an object"},
      {"an unknown name",
       "[" + show + ", " + Object({{"name", Quoted("txtNothing")}, {"value", Quoted("A")}}) + "]",
       "element 2 of the JSON array names txtNothing, which is no field of frmS1"},
      {"a name twice", "[" + show + ", " + show + "]", "names chkShowTitleCards again"},
      {"a number value",
       "[" + Object({{"name", Quoted("chkShowTitleCards")}, {"value", "0"}}) + "]",
       "no \"value\" text"},
      {"a name not a text", "[" + Object({{"name", "3"}, {"value", Quoted("0")}}) + "]",
       "no \"name\" text"},
      {"a value the field refuses",
       "[" + show + ", " +
           Object({{"name", Quoted("cboLevelSelect(0)")}, {"value", Quoted("NOWHERE")}}) + "]",
       "cboLevelSelect(0)"},
  };
  const Bytes before = ReadFile(rom_);
  for (const BadJson& c : cases) {
    WriteFile(folder_.Path("in.json"), Bytes(c.input.begin(), c.input.end()));
    const CliResult result = RunCli({"set", rom_, "--from", folder_.Path("in.json")});
    EXPECT_EQ(result.status, 1) << c.what;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
    EXPECT_EQ(ReadFile(rom_), before) << c.what;
  }
  // Giving neither assignments nor --from, or giving both, is a usage error with status 2. The
  // image must still be unchanged afterwards.
  EXPECT_EQ(RunCli({"set", rom_}).status, 2) << "neither arguments nor --from";
  const CliResult both =
      RunCli({"set", rom_, "chkShowTitleCards=0", "--from", folder_.Path("in.json")});
  EXPECT_EQ(both.status, 2) << both.err;
  EXPECT_EQ(ReadFile(rom_), before);
}

}  // namespace
}  // namespace zelvane
