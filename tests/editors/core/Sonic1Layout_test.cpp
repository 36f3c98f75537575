/*
 * Tests Sonic1Layout through EditorModel on a 16 KiB pattern ROM. MakeRom puts 21 level texts of
 * 24 characters at 0x35A2, 20 zone/act pairs at 0x337A, and title-card bytes at 0x3910 and 0x3914.
 * Each test writes that ROM to a temp file, loads it, edits fields by name with Set, saves, and
 * compares bytes. The checks cover field order and offsets, the two bytes every save patches, list
 * decoding, the rule tying the two title-card boxes, Set's exact refusals, and files that are too
 * short or read-only, which are left unwritten.
 */
#include "editors/core/Sonic1Layout.h"
#include "fields/EditorModel.h"
#include "fields/TextCodecs.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

constexpr std::size_t kRomSize = 0x4000;

class Sonic1Test : public ::testing::Test {
 protected:
  Sonic1Test() : rom_(folder_.Path("s1.bin")) {}
  // A ROM whose fields hold known values and whose other bytes are a pattern.
  Bytes MakeRom() {
    Bytes rom = Pattern(kRomSize);
    for (int row = 0; row < 21; ++row) {
      const Bytes text = EncodeText(PadText("LEVEL " + std::to_string(row), 24));
      std::copy(text.begin(), text.end(), rom.begin() + 0x35A2 + 24 * row);
    }
    for (int entry = 0; entry < 20; ++entry) {
      rom[0x337A + 2 * entry] = 0x00;  // GHZ1 everywhere
      rom[0x337A + 2 * entry + 1] = 0x00;
    }
    // 0x11 and 0xD0 load as both title-card boxes ticked.
    rom[0x3910] = 0x11;
    rom[0x3914] = 0xD0;
    return rom;
  }
  // The helper forwards to EncodeText1, the first text map.
  static Bytes EncodeText(const std::string& text);
  EditorModel Load(const Bytes& rom) {
    WriteFile(rom_, rom);
    EditorModel model(Sonic1Layout(), Sonic1InitialValues());
    const Status loaded = model.Load(rom_);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return model;
  }
  std::size_t Index(const std::string& name) const { return *Sonic1Layout()->Find(name); }
  const FieldValue& Value(const EditorModel& model, const std::string& name) const {
    return model.Values().Value(Index(name));
  }

  TempFolder folder_;
  std::string rom_;
};

Bytes Sonic1Test::EncodeText(const std::string& text) {
  return EncodeText1(text);
}

// 21 texts, 20 lists and 2 boxes make 43 fields; text 20 lies at 0x35A2 + 24*20 = 0x3782, list 19
// at 0x337A + 2*19 = 0x33A0, and the last needed byte is 0x3914, so 0x3915 bytes are required.
TEST_F(Sonic1Test, FieldsComeInTheWindowsLoadOrder) {
  const auto& fields = Sonic1Layout()->fields;
  ASSERT_EQ(fields.size(), 21u + 20u + 2u);
  EXPECT_EQ(fields[0].name, "txtLevelSelect(0)");
  EXPECT_EQ(fields[20].name, "txtLevelSelect(20)");
  EXPECT_EQ(fields[20].offset, 0x3782u);
  EXPECT_EQ(fields[21].name, "cboLevelSelect(0)");
  EXPECT_EQ(fields[40].offset, 0x33A0u);
  EXPECT_EQ(fields[41].name, "chkShowTitleCards");
  EXPECT_EQ(fields[42].name, "chkClearTitleCards");
  EXPECT_EQ(Sonic1Layout()->RequiredSize(), 0x3915u);
}

TEST_F(Sonic1Test, SaveWithoutEditsChangesOnlyTheFixedPatch) {
  Bytes rom = MakeRom();
  // Bytes outside the text map and level bytes no table names must survive a save untouched.
  rom[0x35A2 + 3] = 0x77;
  // The pair 9,9 in entry 5 names no level, yet saving writes it back unchanged.
  rom[0x337A + 10] = 0x09;
  rom[0x337A + 11] = 0x09;
  // Title-card bytes that are neither the on value nor the off value are also kept as they are.
  rom[0x3910] = 0x05;
  rom[0x3914] = 0x42;
  EditorModel model = Load(rom);
  ASSERT_TRUE(model.Save(rom_).ok());
  Bytes expected = rom;
  // Every save writes 0x60 0x04 at 0x338, even with no edits; no other byte differs.
  expected[0x338] = 0x60;
  expected[0x339] = 0x04;
  EXPECT_EQ(ReadFile(rom_), expected);
}

TEST_F(Sonic1Test, TextsDecodeAndEncodeThroughTheFirstMap) {
  Bytes rom = MakeRom();
  // A row made entirely of 0xFF reads back as 24 spaces, so 0xFF is the space code.
  std::fill(rom.begin() + 0x35A2, rom.begin() + 0x35A2 + 24, 0xFF);
  EditorModel model = Load(rom);
  EXPECT_EQ(Value(model, "txtLevelSelect(0)").text, std::string(24, ' '));
  EXPECT_EQ(Value(model, "txtLevelSelect(1)").text, PadText("LEVEL 1", 24));

  ASSERT_TRUE(model.Set("txtLevelSelect(3)", "Star Light").ok());
  ASSERT_TRUE(model.Save(rom_).ok());
  const Bytes saved = ReadFile(rom_);
  // Row 3 starts 3*24 = 72 bytes into the text table.
  const Bytes row3(saved.begin() + 0x35A2 + 72, saved.begin() + 0x35A2 + 96);
  Bytes expected = {0x23, 0x24, 0x11, 0x22, 0xFF, 0x1C, 0x19, 0x17, 0x18, 0x24};
  // The text is padded to 24 bytes with 0xFF, the same code the space inside it takes.
  expected.resize(24, 0xFF);
  EXPECT_EQ(row3, expected);
  // The box shows the padded text after a save, as the window puts it back.
  EXPECT_EQ(Value(model, "txtLevelSelect(3)").text, PadText("Star Light", 24));
}

TEST_F(Sonic1Test, LevelOrderEntriesFollowTheTables) {
  struct Case {
    std::uint8_t zone, act;
    std::string item;  // "" = nothing selected
  };
  const Case cases[] = {
      {0x00, 0x00, "GHZ1"}, {0x01, 0x03, "SBZ3"}, {0x05, 0x02, "FZ"},   {0x07, 0x00, "SS"},
      {0x02, 0x02, "MZ3"},  {0x04, 0x01, "SYZ2"}, {0x03, 0x00, "SLZ1"}, {0x06, 0x00, ""},
      {0x09, 0x09, ""},     {0xFF, 0xFF, ""},     {0x00, 0x0D, ""},     {0x00, 0x46, ""},
  };
  // Entry 5 lies at 0x337A + 10; pairs such as 6,0 or 0,13 that no item stands for show an empty
  // selection.
  for (const Case& c : cases) {
    Bytes rom = MakeRom();
    rom[0x337A + 10] = c.zone;
    rom[0x337A + 11] = c.act;
    EditorModel model = Load(rom);
    const auto& field = Sonic1Layout()->fields[Index("cboLevelSelect(5)")];
    EXPECT_EQ(field.codec->Show(Value(model, "cboLevelSelect(5)")), c.item)
        << int(c.zone) << "," << int(c.act);
  }
}

TEST_F(Sonic1Test, ChoosingALevelWritesItsZoneAndAct) {
  struct Case {
    std::string item;
    std::uint8_t zone, act;
  };
  const Case cases[] = {{"SBZ3", 0x01, 0x03},
                        {"FZ", 0x05, 0x02},
                        {"SS", 0x07, 0x00},
                        {"LZ1", 0x01, 0x00},
                        {"SLZ2", 0x03, 0x01}};
  for (const Case& c : cases) {
    EditorModel model = Load(MakeRom());
    ASSERT_TRUE(model.Set("cboLevelSelect(5)", c.item).ok());
    ASSERT_TRUE(model.Save(rom_).ok());
    const Bytes saved = ReadFile(rom_);
    // Entry 5's zone and act are at 0x337A + 10 = 0x3384 and the byte after it.
    EXPECT_EQ(saved[0x3384], c.zone) << c.item;
    EXPECT_EQ(saved[0x3385], c.act) << c.item;
  }
}

TEST_F(Sonic1Test, TitleCardSwitchesAndTheirRule) {
  struct Case {
    std::uint8_t show, clear;  // in the ROM
    std::string setShow;       // "" = untouched
    std::int64_t shownShow, shownClear;
    bool clearEnabled;
    std::uint8_t savedShow, savedClear;
  };
  // Setting the show box to 0 forces the clear box to 1, disables it, and saves 0x10 and 0xD0 even
  // over an 0xD1; a ROM loaded with show off keeps its clear value but still disables the box.
  const Case cases[] = {
      {0x11, 0xD0, "", 1, 1, true, 0x11, 0xD0},   {0x10, 0xD1, "", 0, 0, false, 0x10, 0xD1},
      {0x11, 0xD0, "0", 0, 1, false, 0x10, 0xD0}, {0x11, 0xD1, "0", 0, 1, false, 0x10, 0xD0},
      {0x10, 0xD0, "1", 1, 1, true, 0x11, 0xD0},
  };
  for (const Case& c : cases) {
    Bytes rom = MakeRom();
    rom[0x3910] = c.show;
    rom[0x3914] = c.clear;
    EditorModel model = Load(rom);
    if (!c.setShow.empty()) ASSERT_TRUE(model.Set("chkShowTitleCards", c.setShow).ok());
    EXPECT_EQ(Value(model, "chkShowTitleCards").number, c.shownShow);
    EXPECT_EQ(Value(model, "chkClearTitleCards").number, c.shownClear);
    EXPECT_EQ(model.Values().Enabled(Index("chkClearTitleCards")), c.clearEnabled);
    ASSERT_TRUE(model.Save(rom_).ok());
    const Bytes saved = ReadFile(rom_);
    EXPECT_EQ(saved[0x3910], c.savedShow) << int(c.show) << " " << c.setShow;
    EXPECT_EQ(saved[0x3914], c.savedClear) << int(c.show) << " " << c.setShow;
  }
}

TEST_F(Sonic1Test, SetRefusesWhatTheWindowWouldNotTake) {
  EditorModel model = Load([&] {
    Bytes rom = MakeRom();
    // With the show box off, chkClearTitleCards is disabled, which gives the last refusal below.
    rom[0x3910] = 0x10;
    return rom;
  }());
  struct Case {
    std::string name, value, why;
  };
  // List 20 does not exist, since the lists run from 0 to 19, and the error texts must match in
  // full.
  const Case cases[] = {
      {"txtLevelSelect(0)", std::string(25, 'A'), "longer than its field of 24 characters"},
      {"cboLevelSelect(0)", "GHZ4", "\"GHZ4\" is not an item of its list"},
      {"cboLevelSelect(20)", "GHZ1", "no such field in frmS1"},
      {"chkShowTitleCards", "yes", "a check box takes 1 or 0"},
      {"chkClearTitleCards", "0", "the control is disabled"},
  };
  for (const Case& c : cases) {
    const Status set = model.Set(c.name, c.value);
    ASSERT_FALSE(set.ok()) << c.name;
    EXPECT_EQ(set.error(), c.why) << c.name;
  }
  // Exactly 24 characters and an empty list item are both accepted.
  EXPECT_TRUE(model.Set("txtLevelSelect(0)", std::string(24, 'A')).ok());
  EXPECT_TRUE(model.Set("cboLevelSelect(0)", "").ok());
}

TEST_F(Sonic1Test, ShortAndReadOnlyFilesAreLeftAlone) {
  Bytes shortRom = MakeRom();
  // 0x3914 bytes is 14612, one short of RequiredSize.
  shortRom.resize(0x3914);
  WriteFile(rom_, shortRom);
  EditorModel model(Sonic1Layout(), Sonic1InitialValues());
  const Status loaded = model.Load(rom_);
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find("has 14612 bytes, the editor needs 14613"), std::string::npos)
      << loaded.error();
  // After a failed load the model keeps its initial values.
  EXPECT_EQ(model.Values().Value(Index("txtLevelSelect(20)")).text, PadText("Sound Select", 24));

  const Bytes rom = MakeRom();
  EditorModel loadedModel = Load(rom);
  ASSERT_TRUE(loadedModel.Set("txtLevelSelect(0)", "CHANGED").ok());
  ASSERT_EQ(::chmod(rom_.c_str(), 0444), 0);
  const Status saved = loadedModel.Save(rom_);
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.error().find("read-only"), std::string::npos) << saved.error();
  // The read-only file is left byte for byte as it was.
  EXPECT_EQ(ReadFile(rom_), rom);

  // A file that shrank after the load is refused whole, not half written.
  ASSERT_EQ(::chmod(rom_.c_str(), 0644), 0);
  WriteFile(rom_, shortRom);
  EXPECT_FALSE(loadedModel.Save(rom_).ok());
  EXPECT_EQ(ReadFile(rom_), shortRom);
}

}  // namespace
}  // namespace zelvane
