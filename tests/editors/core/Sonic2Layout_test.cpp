/*
 * Checks the layout that EditorModel uses for this ROM: where each field lies and how wide it is,
 * the values shown before any file is loaded, and how each kind of field shows the bytes it loads
 * and writes them back on save. Every test writes a ROM into a temporary folder through the
 * fixture and loads it into an EditorModel. It then sets at most one field by name, saves, and
 * compares the saved file byte for byte with the expected one. MakeRom gives each list a byte it
 * can show, so a difference in the saved file points at the field that was set.
 */
#include "editors/core/Sonic2Layout.h"

#include "fields/EditorModel.h"
#include "fields/TextCodecs.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// The ROM only has to reach the highest field end the layout requires, 0x97C4, so 0xA000 leaves
// room.
constexpr std::size_t kRomSize = 0xA000;

// A ROM whose playlists, cheats and icons hold values every list can show; other bytes a pattern.
Bytes MakeRom() {
  Bytes rom = Pattern(kRomSize);
  // Playlist bytes are 0x80 or more because the lists show a byte as its value minus 0x80. For
  // example, zone 0 of the second table holds 0x90 and shows "10"; the highest byte written is
  // 0x90 + 16 = 0xA0.
  for (int zone = 0; zone < 17; ++zone) {
    rom[0x3EA0 + zone] = static_cast<std::uint8_t>(0x80 + zone);
    rom[0x3EB2 + zone] = static_cast<std::uint8_t>(0x90 + zone);
  }
  // Cheat bytes 0 to 17 all lie below 0x80, the range the cheat lists can show.
  for (int i = 0; i < 18; ++i) rom[0x97B2 + i] = static_cast<std::uint8_t>(i);
  // i % 13 keeps every icon code between 0 and 12, so no byte reaches 13, which shows as nothing
  // selected.
  for (int i = 0; i < 22; ++i) rom[0x96D8 + i] = static_cast<std::uint8_t>(i % 13);
  return rom;
}

class Sonic2Test : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder; rom_ is the path inside it that Load writes and Save
  // overwrites.
  Sonic2Test() : rom_(folder_.Path("s2.bin")) {}
  // Writes rom to the file before loading, so each call starts from exactly these bytes. A failed
  // load is reported, but the model is still returned so the test can go on.
  EditorModel Load(const Bytes& rom) {
    WriteFile(rom_, rom);
    EditorModel model(Sonic2Layout(), Sonic2InitialValues());
    const Status loaded = model.Load(rom_);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return model;
  }
  // Sets `name` to `value`, saves, and gives the file.
  Bytes SaveWith(EditorModel& model, const std::string& name, const std::string& value) {
    const Status set = model.Set(name, value);
    EXPECT_TRUE(set.ok()) << name << ": " << set.error();
    const Status saved = model.Save(rom_);
    EXPECT_TRUE(saved.ok()) << saved.error();
    return ReadFile(rom_);
  }
  // Finds the field by its window name and formats its current value through that field's codec.
  // The name must exist, because the found index is dereferenced without a check.
  static std::string Shown(const EditorModel& model, const std::string& name) {
    const std::size_t index = *model.Layout().Find(name);
    return model.Layout().fields[index].codec->Show(model.Values().Value(index));
  }

  TempFolder folder_;
  std::string rom_;
};

TEST_F(Sonic2Test, FieldsLieWhereTheWindowBindsThem) {
  struct Case {
    std::string name;
    std::uint64_t offset;
    std::size_t width;
  };
  // Rows do not follow byte order. Playlist row 1 sits at 0x3EAD, row 7 sits at 0x3EA4 and is two
  // bytes wide, and cheat row 4 lies after row 7.
  const Case cases[] = {
      {"txtLevelSelect(0)", 0x874B, 12}, {"txtLevelSelect(3)", 0x8772, 13},
      {"txtLevelSelect(12)", 0x87BE, 3}, {"cbo1PZones(0)", 0x3EA0, 1},
      {"cbo1PZones(1)", 0x3EAD, 1},      {"cbo1PZones(7)", 0x3EA4, 2},
      {"cbo1PZones(11)", 0x3EA8, 1},     {"cbo2PZones(1)", 0x3EBD, 1},
      {"cbo2PZones(2)", 0x3EBE, 1},      {"cboCheat(3)", 0x97B5, 1},
      {"cboCheat(4)", 0x97BF, 1},        {"cboCheat(7)", 0x97BC, 1},
      {"cboCheat(8)", 0x97C0, 1},        {"cboLevelIcons(0)", 0x96D8, 2},
      {"cboLevelIcons(7)", 0x96E6, 3},   {"cboLevelIcons(12)", 0x96ED, 1},
      {"txtCopyrightDate", 0x3E82, 22},
  };
  const EditorLayout& layout = *Sonic2Layout();
  ASSERT_EQ(layout.fields.size(), 13u + 12u + 3u + 12u + 13u + 1u);
  for (const Case& c : cases) {
    const auto index = layout.Find(c.name);
    ASSERT_TRUE(index) << c.name;
    EXPECT_EQ(layout.fields[*index].offset, c.offset) << c.name;
    EXPECT_EQ(layout.fields[*index].width, c.width) << c.name;
  }
  EXPECT_TRUE(layout.patches.empty());
  // 0x97C4 is one past the last cheat byte at 0x97C3, which is the highest field end.
  EXPECT_EQ(layout.RequiredSize(), 0x97C4u);
}

// Values before any load come from Sonic2InitialValues: playlists show a hex zone number, cheats
// show 00, icons show a zone key, and texts are empty.
TEST_F(Sonic2Test, InitialValuesComeFromTheTables) {
  const EditorModel model(Sonic2Layout(), Sonic2InitialValues());
  const std::pair<std::string, std::string> cases[] = {
      {"cbo1PZones(0)", "02"},     {"cbo1PZones(1)", "0E"},     {"cbo1PZones(7)", "05"},
      {"cbo1PZones(11)", "10"},    {"cbo2PZones(0)", "0C"},     {"cbo2PZones(1)", "03"},
      {"cbo2PZones(2)", "08"},     {"cboCheat(0)", "00"},       {"cboCheat(11)", "00"},
      {"cboLevelIcons(0)", "EHZ"}, {"cboLevelIcons(1)", "CPZ"}, {"cboLevelIcons(7)", "MZ"},
      {"cboLevelIcons(11)", "SS"}, {"cboLevelIcons(12)", "ST"}, {"txtCopyrightDate", ""},
      {"txtLevelSelect(0)", ""},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(Shown(model, name), shown) << name;
}

// Loading and then saving without a Set must reproduce every byte, including the ones no list item
// or text map can show.
TEST_F(Sonic2Test, SaveWithoutEditsLeavesTheFileAsItWas) {
  Bytes rom = MakeRom();
  rom[0x3EA5] = 0x91;  // Metropolis's second byte differs from its first
  rom[0x3EA0] = 0x12;  // a playlist byte no item fits
  rom[0x97B2] = 0x80;  // a cheat byte no item fits
  rom[0x96D8] = 13;    // the icon without a picture
  rom[0x96DA] = 0x40;  // an icon code the table lacks
  rom[0x8750] = 0x77;  // a text byte outside the map
  EditorModel model = Load(rom);
  ASSERT_TRUE(model.Save(rom_).ok());
  EXPECT_EQ(ReadFile(rom_), rom);
}

// A loaded byte shows as that byte minus 0x80 in two hex digits: 0x82 shows "02" and 0xFF shows
// "7F". Bytes below 0x80, such as 0x7F and 0x00, select nothing.
TEST_F(Sonic2Test, PlaylistRowsShowAndWriteTheirZoneBytes) {
  struct Case {
    std::string name;
    std::uint64_t offset;
    std::uint8_t loaded;
    std::string shown;  // "" = nothing selected
    std::string chosen;
    std::vector<std::uint64_t> written;  // bytes that take 0x80 + chosen
  };
  const Case cases[] = {
      {"cbo1PZones(0)", 0x3EA0, 0x82, "02", "0C", {0x3EA0}},
      {"cbo1PZones(7)", 0x3EA4, 0x85, "05", "10", {0x3EA4, 0x3EA5}},
      {"cbo1PZones(3)", 0x3EAC, 0xFF, "7F", "00", {0x3EAC}},
      {"cbo1PZones(10)", 0x3EAE, 0x7F, "", "7F", {0x3EAE}},
      {"cbo2PZones(0)", 0x3EB2, 0x80, "00", "3A", {0x3EB2}},
      {"cbo2PZones(2)", 0x3EBE, 0x00, "", "01", {0x3EBE}},
  };
  for (const Case& c : cases) {
    Bytes rom = MakeRom();
    // Only the byte under test is changed from MakeRom, so every other byte of expected stays as
    // loaded.
    rom[c.offset] = c.loaded;
    EditorModel model = Load(rom);
    EXPECT_EQ(Shown(model, c.name), c.shown) << c.name;
    const Bytes saved = SaveWith(model, c.name, c.chosen);
    Bytes expected = rom;
    for (const std::uint64_t at : c.written) {
      // Choosing "0C" writes 0x80 + 0x0C = 0x8C. For row 7 the same byte goes to both 0x3EA4 and
      // 0x3EA5.
      expected[at] = static_cast<std::uint8_t>(0x80 + std::stoi(c.chosen, nullptr, 16));
    }
    EXPECT_EQ(saved, expected) << c.name << " " << c.chosen;
  }
}

// Row 7 covers two bytes but shows only the first: 0x86 gives "06", and the 0x99 beside it is
// ignored.
TEST_F(Sonic2Test, MetropolisShowsItsFirstByteOnly) {
  Bytes rom = MakeRom();
  rom[0x3EA4] = 0x86;
  rom[0x3EA5] = 0x99;
  EditorModel model = Load(rom);
  EXPECT_EQ(Shown(model, "cbo1PZones(7)"), "06");
}

// Setting every row to "7E" writes 0xFE into each listed byte, while zone bytes that no row covers
// must keep MakeRom's values.
TEST_F(Sonic2Test, UnlistedPlaylistBytesSurviveEveryRowChanging) {
  const Bytes rom = MakeRom();
  EditorModel model = Load(rom);
  for (int row = 0; row < 12; ++row)
    ASSERT_TRUE(model.Set("cbo1PZones(" + std::to_string(row) + ")", "7E").ok());
  for (int row = 0; row < 3; ++row)
    ASSERT_TRUE(model.Set("cbo2PZones(" + std::to_string(row) + ")", "7E").ok());
  ASSERT_TRUE(model.Save(rom_).ok());
  const Bytes saved = ReadFile(rom_);
  // First-player rows cover 13 of the 17 zone bytes, because row 7 takes two. That leaves zones 1,
  // 2, 3 and 9 unwritten.
  for (const int zone : {1, 2, 3, 9}) EXPECT_EQ(saved[0x3EA0 + zone], rom[0x3EA0 + zone]) << zone;
  for (const int zone : {0, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16}) {
    EXPECT_EQ(saved[0x3EA0 + zone], 0xFE) << zone;
  }
  for (int zone = 0; zone < 17; ++zone) {
    // Second-player rows 0, 1 and 2 sit at zones 0, 11 and 12, which are 0x3EB2, 0x3EBD and
    // 0x3EBE.
    const bool listed = zone == 0 || zone == 11 || zone == 12;
    EXPECT_EQ(saved[0x3EB2 + zone], listed ? 0xFE : rom[0x3EB2 + zone]) << zone;
  }
}

TEST_F(Sonic2Test, TwoPlayerTextsArePaddedWithTheSpaceCode) {
  struct Case {
    std::string name, typed;
    std::uint64_t offset;
    Bytes written;
    std::string shownAfter;
  };
  // A text shorter than its field is filled with 0x00 after its encoded characters, and 0x00 reads
  // back as a space. So "VS" in the three-byte row 11 becomes "VS ", "1:3!" fills row 10's four
  // bytes exactly with no padding, and an empty text becomes all padding.
  const Case cases[] = {
      {"txtLevelSelect(11)", "VS", 0x87BA, {0x33, 0x30, 0x00}, "VS "},
      {"txtLevelSelect(5)", "a b", 0x878D, {0x1E, 0x00, 0x1F, 0x00, 0x00}, "a b  "},
      {"txtLevelSelect(10)", "1:3!", 0x87B5, {0x11, 0x1C, 0x13, 0x00}, "1:3!"},
      {"txtLevelSelect(12)", "", 0x87BE, {0x00, 0x00, 0x00}, "   "},
  };
  for (const Case& c : cases) {
    // Each case loads a fresh MakeRom, so one case's save cannot leak into the next.
    EditorModel model = Load(MakeRom());
    const Bytes saved = SaveWith(model, c.name, c.typed);
    EXPECT_EQ(Bytes(saved.begin() + c.offset, saved.begin() + c.offset + c.written.size()),
              c.written)
        << c.name;
    // The value shown after the save includes the padding spaces, so the model matches the bytes
    // now in the file.
    EXPECT_EQ(Shown(model, c.name), c.shownAfter) << c.name;
  }
}

// An icon row spans a run of bytes and shows only the key of the run's first code. Codes 13, 15
// and 0xFF have no key and select nothing.
TEST_F(Sonic2Test, IconRowsShowTheKeyOfTheirRunsFirstCode) {
  struct Case {
    std::uint8_t code;
    std::string shown;
  };
  const Case cases[] = {{7, "CPZ"}, {0, "EHZ"}, {1, "MZ"}, {3, "HPZ"}, {12, "SS"},
                        {14, "ST"}, {13, ""},   {15, ""},  {0xFF, ""}};
  for (const Case& c : cases) {
    Bytes rom = MakeRom();
    rom[0x96E6] = c.code;  // Metropolis's run is 0x96E6-0x96E8
    // The run's second byte is fixed at 2 in every case, so only the first byte can account for
    // the differing results.
    rom[0x96E7] = 2;
    EditorModel model = Load(rom);
    EXPECT_EQ(Shown(model, "cboLevelIcons(7)"), c.shown) << int(c.code);
  }
}

// Choosing a key writes its code into every byte of the row's run. The runs are 3, 2, 1, 2 and 1
// bytes long for rows 7, 0, 12, 4 and 10.
TEST_F(Sonic2Test, ChoosingAnIconWritesItsCodeOverTheWholeRun) {
  struct Case {
    std::string name, key;
    std::uint64_t start;
    std::size_t count;
    std::uint8_t code;
  };
  const Case cases[] = {
      {"cboLevelIcons(7)", "EHZ", 0x96E6, 3, 0x00},  {"cboLevelIcons(0)", "HPZ", 0x96D8, 2, 0x03},
      {"cboLevelIcons(12)", "SS", 0x96ED, 1, 0x0C},  {"cboLevelIcons(4)", "ST", 0x96E0, 2, 0x0E},
      {"cboLevelIcons(10)", "WFZ", 0x96EB, 1, 0x0A},
  };
  for (const Case& c : cases) {
    Bytes rom = MakeRom();
    // 0x96E7 lies inside row 7's run and is changed from MakeRom, so the fill for row 7 must
    // overwrite it and fills for the other rows must leave it alone.
    rom[0x96E7] = 0x55;
    EditorModel model = Load(rom);
    const Bytes saved = SaveWith(model, c.name, c.key);
    Bytes expected = rom;
    std::fill_n(expected.begin() + c.start, c.count, c.code);
    EXPECT_EQ(saved, expected) << c.name << " " << c.key;
  }
}

// The date field is 22 bytes holding 11 two-byte characters. A save writes pairs only for the
// characters typed, so a short text overwrites the front and the old tail shows again after a
// reload.
TEST_F(Sonic2Test, CopyrightDateIsWrittenUnpaddedAsPairs) {
  struct Case {
    std::string typed;
    Bytes front;             // the rest of the 22 bytes stays as it was
    std::string shownAfter;  // what the file now holds, as a reload shows it
  };
  Bytes pairs;
  // Pair i is 0x06 followed by 0x8E + i; the field shows these eleven pairs as the letters A to K.
  for (int i = 0; i < 11; ++i)
    pairs.insert(pairs.end(), {0x06, static_cast<std::uint8_t>(0x8E + i)});
  const std::string loaded = "ABCDEFGHIJK";
  // "1:30" writes 4 pairs, which is 8 bytes. "(c)" writes 3 pairs, and its brackets become 0x00
  // 0x00, which read back as spaces. The empty text writes nothing, so the loaded text remains.
  const Case cases[] = {
      {"1:30", {0x06, 0x81, 0x06, 0x8C, 0x06, 0x83, 0x06, 0x80}, "1:30EFGHIJK"},
      {"(c)", {0x00, 0x00, 0x06, 0x90, 0x00, 0x00}, " C DEFGHIJK"},
      {"\xA9"
       "1992",
       {0x06, 0x8B, 0x06, 0x81, 0x06, 0x89, 0x06, 0x89, 0x06, 0x82},
       "\xA9"
       "1992FGHIJK"},
      {"", {}, loaded},
  };
  for (const Case& c : cases) {
    Bytes rom = MakeRom();
    std::copy(pairs.begin(), pairs.end(), rom.begin() + 0x3E82);
    EditorModel model = Load(rom);
    // ASSERT stops the case unless the loaded pairs show as A to K, the starting point every case
    // relies on.
    ASSERT_EQ(Shown(model, "txtCopyrightDate"), loaded);
    const Bytes saved = SaveWith(model, "txtCopyrightDate", c.typed);
    Bytes expected = rom;
    std::copy(c.front.begin(), c.front.end(), expected.begin() + 0x3E82);
    EXPECT_EQ(saved, expected) << c.typed;
    EXPECT_EQ(Shown(model, "txtCopyrightDate"), c.shownAfter) << c.typed;
  }
}

// Cheat lists show bytes below 0x80 as two hex digits and select nothing for 0x80 and above. The
// chosen item is written as its own value, with no 0x80 added.
TEST_F(Sonic2Test, CheatListsShowAndWriteTheirByte) {
  struct Case {
    std::string name;
    std::uint64_t offset;
    std::uint8_t loaded;
    std::string shown, chosen;
  };
  const Case cases[] = {
      {"cboCheat(0)", 0x97B2, 0x19, "19", "65"},
      {"cboCheat(7)", 0x97BC, 0x7F, "7F", "00"},
      {"cboCheat(4)", 0x97BF, 0x80, "", "01"},
      {"cboCheat(11)", 0x97C3, 0xFF, "", "7F"},
  };
  for (const Case& c : cases) {
    Bytes rom = MakeRom();
    rom[c.offset] = c.loaded;
    EditorModel model = Load(rom);
    EXPECT_EQ(Shown(model, c.name), c.shown) << c.name;
    const Bytes saved = SaveWith(model, c.name, c.chosen);
    Bytes expected = rom;
    expected[c.offset] = static_cast<std::uint8_t>(std::stoi(c.chosen, nullptr, 16));
    EXPECT_EQ(saved, expected) << c.name;
  }
}

// Set refuses an over-long text, an item outside a list (lowercase hex included) and an unknown
// field name, each with its exact message. Row 3 of the second-player list does not exist because
// that list has only rows 0 to 2.
TEST_F(Sonic2Test, SetRefusesWhatTheWindowWouldNotTake) {
  EditorModel model = Load(MakeRom());
  struct Case {
    std::string name, value, why;
  };
  const Case cases[] = {
      {"txtLevelSelect(11)", "ABCD", "longer than its field of 3 characters"},
      {"txtCopyrightDate", "123456789012", "longer than its field of 11 characters"},
      {"cbo1PZones(0)", "80", "\"80\" is not an item of its list"},
      {"cboCheat(0)", "7f", "\"7f\" is not an item of its list"},
      {"cboLevelIcons(0)", "X", "\"X\" is not an item of its list"},
      {"cbo2PZones(3)", "00", "no such field in frmS2"},
  };
  // One model serves every case, and only the returned Status is checked.
  for (const Case& c : cases) {
    const Status set = model.Set(c.name, c.value);
    ASSERT_FALSE(set.ok()) << c.name;
    EXPECT_EQ(set.error(), c.why) << c.name;
  }
}

}  // namespace
}  // namespace zelvane
