/*
 * Checks the third-game layout: eight special-stage grids of 1024 cells and fifteen level-select
 * texts, each at a fixed offset added to a section base. The base differs between a plain image
 * and a combined one. Tests load a patterned ROM through the fixture, edit grids with Change or
 * fields with Set, save, and compare the file byte for byte. They also cover the stage start
 * table, the grid codec's 2048-digit text form and the catalog entries that serve this layout.
 */
#include "editors/core/Sonic3Layout.h"
#include "editors/core/EditorCatalog.h"
#include "fields/EditorModel.h"
#include "fields/SphereGridCodec.h"
#include "fields/TextCodecs.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Large enough for every field at the plain base, whose last grid ends at 0x6BD18 + 0x400.
constexpr std::size_t kPlainSize = 0x80000;

class Sonic3Test : public ::testing::Test {
 protected:
  Sonic3Test() : rom_(folder_.Path("s3.bin")) {}
  // base selects the section every field offset is added to; a combined image passes
  // kSonic3CombinedBase.
  EditorModel Load(const Bytes& rom, std::uint64_t base = kSonic3PlainBase) {
    WriteFile(rom_, rom);
    EditorModel model(Sonic3Layout(base), Sonic3InitialValues());
    const Status loaded = model.Load(rom_);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return model;
  }
  // Gives a grid's text form as the codec shows it, so a whole grid can be passed through Set.
  static std::string Digits(const Bytes& cells) {
    return MakeSphereGridCodec()->Show({.cells = cells});
  }

  TempFolder folder_;
  std::string rom_;
};

TEST_F(Sonic3Test, FieldsLieAtTheirOffsetsPlusTheSectionBase) {
  struct Case {
    const char* name;
    std::uint64_t offset;
    std::size_t width;
  };
  // Grids are 0x408 bytes apart, which is 1024 cells plus 8 bytes that are never written. Stage 8
  // is therefore at 0x6A0E0 + 7 × 0x408 = 0x6BD18.
  const Case cases[] = {
      {"picBonusRound(1)", 0x6A0E0, 1024}, {"picBonusRound(2)", 0x6A4E8, 1024},
      {"picBonusRound(8)", 0x6BD18, 1024}, {"txtLevelSelect(0)", 0x7017, 12},
      {"txtLevelSelect(7)", 0x706D, 15},   {"txtLevelSelect(14)", 0x70AE, 13},
  };
  for (const std::uint64_t base : {kSonic3PlainBase, kSonic3CombinedBase}) {
    const auto layout = Sonic3Layout(base);
    ASSERT_EQ(layout->fields.size(), 8u + 15u);
    EXPECT_EQ(layout->window, "frmS3");
    for (const Case& c : cases) {
      const auto index = layout->Find(c.name);
      ASSERT_TRUE(index) << c.name;
      EXPECT_EQ(layout->fields[*index].offset, base + c.offset) << c.name;
      EXPECT_EQ(layout->fields[*index].width, c.width) << c.name;
    }
    // The required size ends at the last grid, which is the highest field end.
    EXPECT_EQ(layout->RequiredSize(), base + 0x6BD18 + 0x400);
  }
  // Two calls with the same base compare equal.
  EXPECT_EQ(Sonic3Layout(kSonic3CombinedBase), Sonic3Layout(kSonic3CombinedBase));
}

TEST_F(Sonic3Test, StartTableGivesCellAndFacingForTheFirstSevenStages) {
  const std::pair<int, char> expected[] = {{66, 'D'}, {880, 'L'}, {33, 'D'}, {205, 'L'},
                                           {47, 'U'}, {35, 'U'},  {656, 'D'}};
  // Stages 1 to 7 each have a start cell and a facing letter. Stage 8 and stage 0 have none, and
  // stage 9 has no offset.
  for (int stage = 1; stage <= 7; ++stage) {
    const auto start = Sonic3StageStart(stage);
    ASSERT_TRUE(start) << stage;
    EXPECT_EQ(start->cell, expected[stage - 1].first) << stage;
    EXPECT_EQ(start->facing, expected[stage - 1].second) << stage;
  }
  EXPECT_FALSE(Sonic3StageStart(8)) << "the secret stage has no start";
  EXPECT_FALSE(Sonic3StageStart(0));
  EXPECT_FALSE(Sonic3StageOffset(9));
}

// A cell code outside the drawn ones (0x07) loads and saves back unchanged. After an edit, empty
// is written as 0x00 and blue as 0x02, and only the changed cells differ from the file.
TEST_F(Sonic3Test, UnknownCellCodesSurviveASaveAndEmptyReplacesThem) {
  Bytes rom = Pattern(kPlainSize);
  rom[0x6A0E0 + 5] = 0x07;
  EditorModel model = Load(rom);
  EXPECT_EQ(model.Values().Value(Sonic3StageField(1)).cells[5], 0x07);
  ASSERT_TRUE(model.Save(rom_).ok());
  EXPECT_EQ(ReadFile(rom_), rom) << "an unedited save changes nothing";

  Bytes cells = model.Values().Value(Sonic3StageField(1)).cells;
  cells[5] = kSphereEmpty;
  cells[1023] = kSphereBlue;
  model.Change(Sonic3StageField(1), {.cells = cells});
  ASSERT_TRUE(model.Save(rom_).ok());
  Bytes expected = rom;
  expected[0x6A0E0 + 5] = 0x00;
  expected[0x6A0E0 + 1023] = 0x02;
  EXPECT_EQ(ReadFile(rom_), expected) << "the eight bytes after the layout stay as they were";
}

// Save's second argument chooses which field indices to write; here that is stage 3 and every
// index from 8 on, which are the texts.
TEST_F(Sonic3Test, ASaveLimitedToOneStageLeavesTheOthersAsTheFileHasThem) {
  const Bytes rom = Pattern(kPlainSize);
  EditorModel model = Load(rom);
  for (const int stage : {2, 3}) {
    Bytes cells(kSphereGridCells, static_cast<std::uint8_t>(stage));
    model.Change(Sonic3StageField(stage), {.cells = cells});
  }
  // Another window saved stage 2 meanwhile; this one shows stage 3 and writes only that.
  Bytes file = ReadFile(rom_);
  // 0x6A4E8 is stage 2's first cell, changed on disk after the model was loaded.
  file[0x6A4E8] = 0xEE;
  WriteFile(rom_, file);
  const std::size_t third = Sonic3StageField(3);
  ASSERT_TRUE(model.Save(rom_, [&](std::size_t i) { return i == third || i >= 8; }).ok());
  const Bytes saved = ReadFile(rom_);
  EXPECT_EQ(saved[0x6A4E8], 0xEE);
  // Stage 3 starts at 0x6A0E0 + 2 × 0x408 = 0x6A8F0 and now holds 1024 cells of 3.
  EXPECT_EQ(Bytes(saved.begin() + 0x6A8F0, saved.begin() + 0x6ACF0), Bytes(1024, 3));
  EXPECT_EQ(model.Values().Value(Sonic3StageField(2)).cells, Bytes(1024, 2))
      << "the unwritten stage keeps its edits in the controls";
}

// Field 1 starts at 0x7024 and is value index 9, since the 8 grids come first. Typed "Angel" is
// saved as the encoding of "ANGEL", padded with 0x00 to field 0's 12 bytes.
TEST_F(Sonic3Test, LevelSelectTextsUseTheSecondMapPaddedWithSpaces) {
  Bytes rom = Pattern(kPlainSize);
  const Bytes hydro = EncodeText2("HYDROCITY");
  std::copy(hydro.begin(), hydro.end(), rom.begin() + 0x7024);
  EditorModel model = Load(rom, kSonic3PlainBase);
  EXPECT_EQ(model.Values().Value(8 + 1).text, "HYDROCITY");
  ASSERT_TRUE(model.Set("txtLevelSelect(0)", "Angel").ok());
  ASSERT_TRUE(model.Save(rom_).ok());
  const Bytes saved = ReadFile(rom_);
  Bytes expected = EncodeText2("ANGEL");
  expected.resize(12, 0x00);
  EXPECT_EQ(Bytes(saved.begin() + 0x7017, saved.begin() + 0x7017 + 12), expected);
  // 0x7023 is the gap between field 0's end (0x7017 + 12) and field 1 at 0x7024.
  EXPECT_EQ(saved[0x7016], rom[0x7016]) << "the byte before a text is never written";
  EXPECT_EQ(saved[0x7023], rom[0x7023]);
}

// With the combined base, every field is read at kSonic3CombinedBase plus its offset, and a text
// shows its padding spaces as loaded.
TEST_F(Sonic3Test, CombinedImageReadsTheThirdGameHalf) {
  Bytes rom = Pattern(kSonic3CombinedBase + kPlainSize);
  const Bytes text = EncodeText2(PadText("COMBINED", 12));
  std::copy(text.begin(), text.end(), rom.begin() + kSonic3CombinedBase + 0x7017);
  rom[kSonic3CombinedBase + 0x6A0E0] = kSphereRing;
  EditorModel model = Load(rom, kSonic3CombinedBase);
  EXPECT_EQ(model.Values().Value(8).text, "COMBINED    ");
  EXPECT_EQ(model.Values().Value(Sonic3StageField(1)).cells[0], kSphereRing);
}

// Each cell becomes two uppercase hex digits, cell 0 first, so 1024 cells give 2048 characters.
// Parse accepts either case but refuses any other length and any non-hex digit, naming the cell
// that holds it.
TEST_F(Sonic3Test, GridValueIs2048HexDigitsAndOtherTextsAreRefused) {
  const auto codec = MakeSphereGridCodec();
  Bytes cells(kSphereGridCells, 0);
  cells[0] = 0xAB;
  cells[1023] = 0x05;
  const std::string shown = codec->Show({.cells = cells});
  ASSERT_EQ(shown.size(), 2048u);
  EXPECT_EQ(shown.substr(0, 4), "AB00");
  EXPECT_EQ(shown.substr(2046), "05");
  std::string why;
  const auto parsed = codec->Parse(shown, why);
  ASSERT_TRUE(parsed) << why;
  EXPECT_EQ(parsed->cells, cells);
  std::string lower = shown;
  lower[1] = 'b';
  EXPECT_TRUE(codec->Parse(lower, why)) << "either case of digit";

  struct Refused {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Refused refused[] = {
      {"one digit short", shown.substr(1), "2048 hexadecimal digits"},
      {"one cell long", shown + "00", "2048 hexadecimal digits"},
      {"empty", "", "2048 hexadecimal digits"},
      {"a G", "G" + shown.substr(1), "cell 0 is not"},
      {"a space in the last cell", shown.substr(0, 2047) + " ", "cell 1023 is not"},
  };
  for (const Refused& r : refused) {
    why.clear();
    EXPECT_FALSE(codec->Parse(r.text, why)) << r.what;
    EXPECT_NE(why.find(r.reason), std::string::npos) << r.what << ": " << why;
  }
}

// Set takes a whole grid as digits and refuses a short text. The save then writes stage 8's 1024
// cells and nothing else.
TEST_F(Sonic3Test, CommandLineSetOfALayoutWritesExactlyItsBytes) {
  const Bytes rom = Pattern(kPlainSize);
  EditorModel model = Load(rom);
  Bytes cells(kSphereGridCells, kSphereRed);
  ASSERT_TRUE(model.Set("picBonusRound(8)", Digits(cells)).ok());
  EXPECT_FALSE(model.Set("picBonusRound(8)", "0102").ok());
  ASSERT_TRUE(model.Save(rom_).ok());
  Bytes expected = rom;
  std::fill_n(expected.begin() + 0x6BD18, 1024, kSphereRed);
  EXPECT_EQ(ReadFile(rom_), expected);
}

// Both catalog codes give the layout at its default base, and field 8, the first level-select
// text, starts as "Angel Island".
TEST_F(Sonic3Test, CatalogServesBothThirdGameCodes) {
  for (const char* code : {"S3", "S3BH"}) {
    const auto editor = RomEditorLayoutFor(code);
    ASSERT_TRUE(editor) << code;
    EXPECT_EQ(editor->layout, Sonic3Layout()) << code;
    EXPECT_EQ(editor->initial.Value(8).text, "Angel Island");
  }
}

}  // namespace
}  // namespace zelvane
