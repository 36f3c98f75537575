/*
 * Tests the two classic savestate layouts through EditorModel. It checks each item's file offset
 * and width, big-endian reads and writes, the refusal of short files, the choice of editor by
 * kind, the captions and the place codec's parsing. The fixture is parameterised by layout. At
 * turns a Genecyst offset into the layout's own by subtracting Shift, so one table of offsets
 * serves both layouts.
 */
#include "savestates/core/SavestateLayouts.h"
#include "fields/EditorModel.h"
#include "tests/support/RomImages.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::ReadFile;
using test::WriteFile;

constexpr auto kGenecyst = SavestateLayout::Genecyst;
constexpr auto kKGen = SavestateLayout::KGen;

std::string LayoutName(SavestateLayout layout) {
  return layout == kKGen ? "KGen" : "Genecyst";
}

// KGen offsets are 0x3E0 lower; for example, 0x11BD8 becomes 0x117F8.
std::uint64_t Shift(SavestateLayout layout) {
  return layout == kKGen ? 0x3E0 : 0;
}

class SavestateEditorFile : public testing::TestWithParam<SavestateLayout> {
 protected:
  // EXPECT lets the helper return, so a failed load shows up as a failure while the test goes on
  // with that model.
  EditorModel LoadedModel(const Bytes& state) {
    WriteFile(path, state);
    EditorModel model(S123SaveLayout(GetParam()), S123SaveInitialValues());
    EXPECT_TRUE(model.Load(path).ok());
    return model;
  }
  // A file of the fixture's layout holding the "init" marker, which the classic editor loads.
  Bytes State() const { return test::MakeSavestate("init", GetParam() == kKGen); }
  std::uint64_t At(std::uint64_t genecystOffset) const {
    return genecystOffset - Shift(GetParam());
  }

  test::TempFolder folder;
  const std::string path = folder.Path("state.gs0");
};

TEST_P(SavestateEditorFile, ItemsLieAtTheirPlacesInTheLayout) {
  const EditorLayout& layout = *S123SaveLayout(GetParam());
  ASSERT_EQ(layout.fields.size(), 12u);
  // Twelve items in field order, each with its Genecyst offset and width: 2 for a word, 1 for a
  // byte.
  const std::pair<std::uint64_t, std::size_t> expected[] = {
      {0x11BD8, 2}, {0x11BDA, 2}, {0x11BDC, 2}, {0x12288, 1}, {0x12289, 1}, {0x1228A, 1},
      {0x12290, 1}, {0x12299, 2}, {0x1229B, 1}, {0x1229C, 1}, {0x1229D, 1}, {0x122CF, 1}};
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(layout.fields[i].name, "vscMisc(" + std::to_string(i) + ")");
    EXPECT_EQ(layout.fields[i].offset, At(expected[i].first)) << i;
    EXPECT_EQ(layout.fields[i].width, expected[i].second) << i;
  }
  const EditorLayout& grid = *SKSaveLayout(GetParam());
  ASSERT_EQ(grid.fields.size(), 1u);
  EXPECT_EQ(grid.fields[0].name, "picBonusRound");
  EXPECT_EQ(grid.fields[0].offset, At(0x11578));
  // The grid runs from 0x11578 to 0x11977 inclusive: 0x400, or 1024, bytes, one per cell.
  EXPECT_EQ(grid.fields[0].offset + grid.fields[0].width - 1, At(0x11977));
}

TEST_P(SavestateEditorFile, ReadsWordsBigEndianAndBytes) {
  Bytes state = State();
  state[At(0x11BD8)] = 0x06;
  state[At(0x11BD9)] = 0x00;
  state[At(0x12299)] = 0x12;
  state[At(0x1229A)] = 0x34;
  state[At(0x122CF)] = 0x07;
  const EditorModel model = LoadedModel(state);
  // 0x06, 0x00 read as 1536, and 0x12, 0x34 as 4660, so words are read high byte first.
  EXPECT_EQ(model.Values().Value(0).number, 1536);
  EXPECT_EQ(model.Values().Value(7).number, 4660);
  EXPECT_EQ(model.Values().Value(11).number, 7);
}

TEST_P(SavestateEditorFile, SaveWritesOnlyTheChangedItemsPlaces) {
  const Bytes state = State();
  EditorModel model = LoadedModel(state);
  // 65535 fills both bytes of the word with 0xFF. "0x10" is 16, a single byte at 0x1228A.
  ASSERT_TRUE(model.Set("vscMisc(7)", "65535").ok());  // rings
  ASSERT_TRUE(model.Set("vscMisc(5)", "0x10").ok());   // lives
  ASSERT_TRUE(model.Save(path).ok());
  Bytes expected = state;
  expected[At(0x12299)] = 0xFF;
  expected[At(0x1229A)] = 0xFF;
  expected[At(0x1228A)] = 0x10;
  // The whole file is compared, so the bytes of unchanged items must be untouched.
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_P(SavestateEditorFile, WordsAreWrittenHighByteFirst) {
  const Bytes state = State();
  EditorModel model = LoadedModel(state);
  // 256 is 0x0100, so the high byte 0x01 must come first.
  ASSERT_TRUE(model.Set("vscMisc(0)", "256").ok());
  ASSERT_TRUE(model.Save(path).ok());
  const Bytes saved = ReadFile(path);
  EXPECT_EQ(saved[At(0x11BD8)], 0x01);
  EXPECT_EQ(saved[At(0x11BD9)], 0x00);
}

TEST_P(SavestateEditorFile, ATooShortFileIsRefusedAndKeepsItsLength) {
  for (const auto& layout : {S123SaveLayout(GetParam()), SKSaveLayout(GetParam())}) {
    Bytes state = State();
    // One byte under RequiredSize, so the last item's place runs past the end.
    state.resize(layout->RequiredSize() - 1);
    WriteFile(path, state);
    EditorModel model(layout, EditorValues(layout->fields.size()));
    const Status loaded = model.Load(path);
    EXPECT_FALSE(loaded.ok()) << layout->window;
    EXPECT_NE(loaded.error().find("too short"), std::string::npos) << loaded.error();
    EXPECT_FALSE(model.Save(path).ok());
    // The refused save must neither write nor extend the file.
    EXPECT_EQ(ReadFile(path), state);
  }
}

TEST_P(SavestateEditorFile, GridSavesItsCellsAtRam0xF100) {
  const Bytes state = test::MakeSavestate("SM&K", GetParam() == kKGen);
  WriteFile(path, state);
  EditorModel model(SKSaveLayout(GetParam()), SKSaveInitialValues());
  ASSERT_TRUE(model.Load(path).ok());
  const Bytes cells = model.Values().Value(0).cells;
  ASSERT_EQ(cells.size(), 1024u);
  EXPECT_EQ(cells[0], state[At(0x11578)]);
  EXPECT_EQ(cells[1023], state[At(0x11977)]);
  FieldValue painted = model.Values().Value(0);
  painted.cells[0] = 5;
  painted.cells[1023] = 3;
  // Change replaces the whole grid value. Cells 0 and 1023 map to the first and last grid bytes.
  model.Change(0, painted);
  ASSERT_TRUE(model.Save(path).ok());
  Bytes expected = state;
  expected[At(0x11578)] = 5;
  expected[At(0x11977)] = 3;
  EXPECT_EQ(ReadFile(path), expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SavestateEditorFile, testing::Values(kGenecyst, kKGen),
                         [](const auto& info) { return LayoutName(info.param); });

TEST(SavestateEditorLayoutFor, KindAndLayoutChooseTheEditor) {
  for (const SavestateLayout layout : {kGenecyst, kKGen}) {
    const auto classic = SavestateEditorLayoutFor("frmS123Save", layout);
    ASSERT_TRUE(classic);
    // The comparison is of shared pointers, so the same layout object must come back, not a copy.
    EXPECT_EQ(classic->layout, S123SaveLayout(layout));
    EXPECT_EQ(classic->initial.Count(), 12u);
    const auto knuckles = SavestateEditorLayoutFor("frmSKSave", layout);
    ASSERT_TRUE(knuckles);
    EXPECT_EQ(knuckles->layout, SKSaveLayout(layout));
    // An unknown kind yields an empty result.
    EXPECT_FALSE(SavestateEditorLayoutFor("frmS1", layout));
    // Every listed kind must map to a layout whose window carries that kind's name.
    for (const SavestateEditorKind& row : SavestateEditorKinds()) {
      const auto editor = SavestateEditorLayoutFor(row.kind, layout);
      ASSERT_TRUE(editor) << row.kind;
      EXPECT_EQ(editor->layout->window, row.kind);
    }
  }
  // The first item's offsets in the two layouts differ by 0x3E0.
  EXPECT_EQ(S123SaveLayout(kGenecyst)->fields[0].offset - S123SaveLayout(kKGen)->fields[0].offset,
            0x3E0u);
}

TEST(S123SaveLayout, FailuresNameTheItemsByTheirLabels) {
  const EditorLayout& layout = *S123SaveLayout(kGenecyst);
  // The classic editor carries on past failures and names each item by its caption.
  ASSERT_TRUE(layout.carryOnPastFailures);
  EXPECT_EQ(layout.caption(0), "Maximum Speed");
  EXPECT_EQ(layout.caption(7), "Rings");
  EXPECT_EQ(layout.caption(10), "Clock (1/100 Sec)");
  EXPECT_FALSE(SKSaveLayout(kGenecyst)->carryOnPastFailures) << "one field: nothing to go on to";
}

TEST(PlaceNumberCodec, ParsesDecimalAndHexadecimalWithinThePlacesRange) {
  // By the offset table, field 3 is a byte and field 7 is a word.
  const auto byte = S123SaveLayout(kGenecyst)->fields[3].codec;
  const auto word = S123SaveLayout(kGenecyst)->fields[7].codec;
  struct {
    const FieldCodec& codec;
    const char* text;
    std::optional<std::int64_t> number;
  } const cases[] = {{*byte, "255", 255},
                     {*byte, "0xff", 255},
                     {*byte, "0XFF", 255},
                     {*byte, "256", {}},
                     {*byte, "0x100", {}},
                     {*byte, "", {}},
                     {*byte, "-1", {}},
                     {*byte, "12a", {}},
                     {*byte, "0x", {}},
                     {*word, "65535", 65535},
                     {*word, "65536", {}},
                     {*word, "0x1234", 4660},
                     {*word, "99999999999999999999999", {}}};
  for (const auto& c : cases) {
    std::string why;
    const auto value = c.codec.Parse(c.text, why);
    ASSERT_EQ(value.has_value(), c.number.has_value()) << c.text;
    if (value) {
      EXPECT_EQ(value->number, *c.number) << c.text;
    } else {
      // Each refusal must fill why with a reason.
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
  // When the value fits, the loaded bytes play no part: 0x1234 is written as 0x12, 0x34.
  EXPECT_EQ(word->Encode(FieldValue{.number = 0x1234}, {0, 0}), (Bytes{0x12, 0x34}));
  EXPECT_EQ(word->Show(word->Decode({0xFF, 0xFF})), "65535");
  // A value that does not fit keeps the file's bytes rather than a part of it.
  EXPECT_EQ(byte->Encode(FieldValue{.number = 256}, {0x42}), (Bytes{0x42}));
}

}  // namespace
}  // namespace zelvane
