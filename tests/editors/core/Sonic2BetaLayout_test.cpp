/*
 * Tests Sonic2BetaLayout on a 0x4100-byte pattern ROM. MakeRom puts 27 level texts of 27
 * characters from 0x3D7C and 25 zone/act pairs from 0x3AD4, all set to GHZ0. The checks cover
 * field counts, offsets and items, every item loading and saving as its pair, pairs that no item
 * names showing nothing and surviving a save, and texts round-tripping through the first map with
 * no other byte changed.
 */
#include "editors/core/Sonic2BetaLayout.h"

#include "fields/EditorModel.h"
#include "fields/TextCodecs.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::WriteFile;

// Items listed in the list's order; kZoneAct holds each item's zone and act bytes at the same
// index.
const char* const kItems[] = {"GHZ0",  "GHZ1",  "WZ0",  "WZ1",  "MZ0",  "MZ1",  "MZ2",
                              "HTZ0",  "HTZ1",  "HPZ0", "HPZ1", "OOZ0", "OOZ1", "DHZ0",
                              "DHZ1",  "CNZ0",  "CNZ1", "CPZ0", "CPZ1", "GCZ0", "GCZ1",
                              "NGHZ0", "NGHZ1", "DEZ0", "DEZ1"};
const std::uint8_t kZoneAct[][2] = {{0x00, 0}, {0x00, 1}, {0x02, 0}, {0x02, 1}, {0x04, 0},
                                    {0x04, 1}, {0x05, 0}, {0x07, 0}, {0x07, 1}, {0x08, 0},
                                    {0x08, 1}, {0x0A, 0}, {0x0A, 1}, {0x0B, 0}, {0x0B, 1},
                                    {0x0C, 0}, {0x0C, 1}, {0x0D, 0}, {0x0D, 1}, {0x0E, 0},
                                    {0x0E, 1}, {0x0F, 0}, {0x0F, 1}, {0x10, 0}, {0x10, 1}};

// Level-select texts "ROW n" and every entry on GHZ0; other bytes a pattern.
Bytes MakeRom() {
  Bytes rom = Pattern(0x4100);
  for (int row = 0; row < 27; ++row) {
    const Bytes text = EncodeText1(PadText("ROW " + std::to_string(row), 27));
    std::copy(text.begin(), text.end(), rom.begin() + 0x3D7C + 27 * row);
  }
  // 25 entries of two bytes fill 50 bytes, and zero in both bytes is GHZ0.
  std::fill_n(rom.begin() + 0x3AD4, 50, 0x00);
  return rom;
}

class Sonic2BetaTest : public ::testing::Test {
 protected:
  Sonic2BetaTest() : rom_(folder_.Path("beta.bin")) {}
  EditorModel Load(const Bytes& rom) {
    WriteFile(rom_, rom);
    EditorModel model(Sonic2BetaLayout(), Sonic2BetaInitialValues());
    const Status loaded = model.Load(rom_);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return model;
  }
  // Shows a field's current value through its codec, found by name.
  static std::string Shown(const EditorModel& model, const std::string& name) {
    const std::size_t index = *model.Layout().Find(name);
    return model.Layout().fields[index].codec->Show(model.Values().Value(index));
  }
  test::TempFolder folder_;
  std::string rom_;
};

TEST_F(Sonic2BetaTest, FieldsAndTables) {
  const EditorLayout& layout = *Sonic2BetaLayout();
  ASSERT_EQ(layout.fields.size(), 27u + 25u);
  EXPECT_EQ(layout.fields[26].name, "txtLevelSelect(26)");
  // Text 26 lies at 0x3D7C + 27*26 = 0x403A and ends at 0x4055, the required size; list 24 lies at
  // 0x3AD4 + 2*24 = 0x3B04.
  EXPECT_EQ(layout.fields[26].offset, 0x403Au);
  EXPECT_EQ(layout.fields[26].width, 27u);
  EXPECT_EQ(layout.fields[27].name, "cboLevelSelect(0)");
  EXPECT_EQ(layout.fields[51].offset, 0x3B04u);
  EXPECT_EQ(layout.RequiredSize(), 0x4055u);
  // This layout writes no fixed patch, and text fields have no items.
  EXPECT_TRUE(layout.patches.empty());
  EXPECT_EQ(layout.fields[0].codec->Items().size(), 0u);
  const auto& items = layout.fields[27].codec->Items();
  EXPECT_EQ(items, std::vector<std::string>(std::begin(kItems), std::end(kItems)));
}

TEST_F(Sonic2BetaTest, EveryLevelLoadsAndSavesAsItsZoneAndAct) {
  for (int position = 0; position < 25; ++position) {
    Bytes rom = MakeRom();
    // Entry 3 lies at 0x3AD4 + 6 and entry 5 at 0x3AD4 + 10.
    rom[0x3ADA] = kZoneAct[position][0];
    rom[0x3ADB] = kZoneAct[position][1];
    EditorModel model = Load(rom);
    EXPECT_EQ(Shown(model, "cboLevelSelect(3)"), kItems[position]);
    ASSERT_TRUE(model.Set("cboLevelSelect(5)", kItems[position]).ok());
    ASSERT_TRUE(model.Save(rom_).ok());
    const Bytes saved = ReadFile(rom_);
    EXPECT_EQ(saved[0x3ADE], kZoneAct[position][0]) << kItems[position];
    EXPECT_EQ(saved[0x3ADF], kZoneAct[position][1]) << kItems[position];
  }
}

TEST_F(Sonic2BetaTest, PairsTheTablesDoNotNameShowNothingAndStay) {
  struct Case {
    std::uint8_t zone, act;
  };
  // (1, 10) and (0, 50) reach ids of real entries by the sum; (4, 2) is no third act.
  const Case cases[] = {{0x01, 0x0A}, {0x00, 0x32}, {0x04, 0x02}, {0x06, 0x00},
                        {0x11, 0x00}, {0xFF, 0xFF}, {0x0A, 0x02}};
  for (const Case& c : cases) {
    Bytes rom = MakeRom();
    rom[0x3AD4] = c.zone;
    rom[0x3AD5] = c.act;
    // 0x3B06 is just past the last entry's two bytes.
    rom[0x3B06] = 0x5A;
    EditorModel model = Load(rom);
    EXPECT_EQ(Shown(model, "cboLevelSelect(0)"), "") << int(c.zone) << "," << int(c.act);
    ASSERT_TRUE(model.Set("cboLevelSelect(1)", "DEZ1").ok());
    ASSERT_TRUE(model.Save(rom_).ok());
    Bytes expected = rom;
    // Entry 1, at 0x3AD6, takes DEZ1's 0x10 0x01, while entry 0's unnamed pair stays in the file.
    expected[0x3AD6] = 0x10;
    expected[0x3AD7] = 0x01;
    EXPECT_EQ(ReadFile(rom_), expected) << int(c.zone) << "," << int(c.act);
  }
}

TEST_F(Sonic2BetaTest, TextsOfEveryRowRoundTripThroughTheFirstMap) {
  const Bytes rom = MakeRom();
  EditorModel model = Load(rom);
  EXPECT_EQ(Shown(model, "txtLevelSelect(25)"), PadText("ROW 25", 27));
  ASSERT_TRUE(model.Set("txtLevelSelect(26)", "sound <test>").ok());
  ASSERT_TRUE(model.Set("txtLevelSelect(0)", "").ok());
  ASSERT_TRUE(model.Save(rom_).ok());
  const Bytes saved = ReadFile(rom_);
  // The text is padded to 27 bytes with 0xFF, the same code the space inside it takes.
  Bytes row26 = {0x23, 0x1F, 0x25, 0x1E, 0x14, 0xFF, 0x0E, 0x24, 0x15, 0x23, 0x24, 0xFF};
  row26.resize(27, 0xFF);
  EXPECT_EQ(Bytes(saved.begin() + 0x403A, saved.begin() + 0x4055), row26);
  // An empty text saves as 27 bytes of 0xFF at row 0.
  EXPECT_EQ(Bytes(saved.begin() + 0x3D7C, saved.begin() + 0x3D97), Bytes(27, 0xFF));
  EXPECT_EQ(Shown(model, "txtLevelSelect(26)"), PadText("sound <test>", 27));
  Bytes expected = rom;
  // Only rows 26 and 0 may differ from the loaded ROM.
  std::copy(saved.begin() + 0x403A, saved.begin() + 0x4055, expected.begin() + 0x403A);
  std::fill_n(expected.begin() + 0x3D7C, 27, 0xFF);
  EXPECT_EQ(saved, expected) << "nothing else changes, the byte at 0x3B06 included";
}

}  // namespace
}  // namespace zelvane
