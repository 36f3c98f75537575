/*
 * Tests the place level below the editor layouts. ParsePlace reads a "hex offset|type" reference.
 * PlaceFileOffset and GameMarkerOffset map Genecyst offsets into each layout. WritePlace and
 * ReadPlace move big-endian bytes and words through an open FieldFile. ReadSavestateKind maps the
 * four-byte marker to an editor kind. The fixture writes a zeroed 0x12480-byte file and opens it
 * in SetUp, so each test starts on the same bytes.
 */
#include "savestates/core/SavestatePlaces.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::ReadFile;
using test::WriteFile;

struct ParseCase {
  std::string reference;
  std::optional<Place> place;
};

class PlaceReference : public testing::TestWithParam<ParseCase> {};

TEST_P(PlaceReference, Parses) {
  EXPECT_EQ(ParsePlace(GetParam().reference), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(
    References, PlaceReference,
    testing::Values(ParseCase{"11BD8|I", Place{0x11BD8, PlaceType::Word}},
                    ParseCase{"11bd8|i", Place{0x11BD8, PlaceType::Word}},
                    ParseCase{"FFFC|B", Place{0xFFFC, PlaceType::Byte}},
                    ParseCase{"ffc|b", Place{0xFFC, PlaceType::Byte}},
                    ParseCase{"12|3|B", Place{0x12, PlaceType::Byte}},  // up to the first bar
                    ParseCase{"11BD8|L", std::nullopt}, ParseCase{"11BD8|", std::nullopt},
                    ParseCase{"11BD8", std::nullopt}, ParseCase{"|I", std::nullopt},
                    ParseCase{"11G|I", std::nullopt}, ParseCase{" 11|I", std::nullopt},
                    ParseCase{"", std::nullopt}));

// 0x11BD8 - 0x3E0 = 0x117F8. Offsets below 0x3E0 have no KGen place, so 0x3DF gives nothing. The
// marker offsets differ by 0x3E0 as well.
TEST(PlaceFileOffset, KGenIsLowerBy0x3E0) {
  EXPECT_EQ(PlaceFileOffset(0x11BD8, SavestateLayout::Genecyst), 0x11BD8u);
  EXPECT_EQ(PlaceFileOffset(0x11BD8, SavestateLayout::KGen), 0x117F8u);
  EXPECT_EQ(PlaceFileOffset(0x3E0, SavestateLayout::KGen), 0u);
  EXPECT_EQ(PlaceFileOffset(0x3DF, SavestateLayout::KGen), std::nullopt);
  EXPECT_EQ(GameMarkerOffset(SavestateLayout::Genecyst), 0x12474u);
  EXPECT_EQ(GameMarkerOffset(SavestateLayout::KGen), 0x12094u);
}

class SavestateFile : public testing::TestWithParam<SavestateLayout> {
 protected:
  void SetUp() override {
    WriteFile(path, original);
    ASSERT_TRUE(file.Open(path).ok());
  }
  std::uint64_t Shift() const { return GetParam() == SavestateLayout::KGen ? 0x3E0 : 0; }

  test::TempFolder folder;
  const std::string path = folder.Path("state.gs0");
  // 0x12480 lies past 0x12474 + 4, so the marker fits in the Genecyst layout and, 0x3E0 lower, in
  // the KGen one.
  const Bytes original = Bytes(0x12480, 0x00);
  FieldFile file;
};

TEST_P(SavestateFile, WritesAndReadsValuesBigEndianAtTheLayoutsOffset) {
  const Place word{0x11BD8, PlaceType::Word};
  const Place byte{0x11BDA, PlaceType::Byte};
  struct {
    std::uint32_t value;
    std::uint8_t high, low;
  } const words[] = {{0x1234, 0x12, 0x34}, {65535, 0xFF, 0xFF}, {256, 0x01, 0x00}};
  for (const auto& w : words) {
    ASSERT_TRUE(WritePlace(file, word, GetParam(), w.value).ok());
    // The byte place directly follows the word, so a word write spilling a third byte would change
    // 0xA5.
    ASSERT_TRUE(WritePlace(file, byte, GetParam(), 0xA5).ok());
    Bytes expected = original;
    expected[0x11BD8 - Shift()] = w.high;
    expected[0x11BD9 - Shift()] = w.low;
    expected[0x11BDA - Shift()] = 0xA5;
    // The whole file is compared, so no byte outside the two places may change.
    EXPECT_EQ(ReadFile(path), expected) << w.value;
    std::uint32_t value = 0;
    ASSERT_TRUE(ReadPlace(file, word, GetParam(), value).ok());
    EXPECT_EQ(value, w.value);
    ASSERT_TRUE(ReadPlace(file, byte, GetParam(), value).ok());
    EXPECT_EQ(value, 0xA5u);
  }
}

TEST_P(SavestateFile, RefusesValuesWiderThanThePlace) {
  EXPECT_FALSE(WritePlace(file, {0x11BD8, PlaceType::Word}, GetParam(), 65536).ok());
  EXPECT_FALSE(WritePlace(file, {0x11BD8, PlaceType::Byte}, GetParam(), 256).ok());
  // 0x12860 - 0x3E0 = 0x12480, exactly the file size, so this place lies past the end in both
  // layouts.
  EXPECT_FALSE(WritePlace(file, {0x12860, PlaceType::Byte}, GetParam(), 1).ok());  // past the end
  // Refused writes leave the file unchanged.
  EXPECT_EQ(ReadFile(path), original);
}

TEST_P(SavestateFile, RecognisesTheGameMarkerAtTheLayoutsOffset) {
  const std::uint64_t at = GameMarkerOffset(GetParam());
  const std::uint64_t other = GameMarkerOffset(
      GetParam() == SavestateLayout::KGen ? SavestateLayout::Genecyst : SavestateLayout::KGen);
  struct {
    std::uint64_t offset;
    Bytes marker;
    std::string_view kind;  // empty: unrecognised
  } const cases[] = {{at, {'i', 'n', 'i', 't'}, "frmS123Save"},
                     {at, {'S', 'M', '&', 'K'}, "frmSKSave"},
                     {at, {'I', 'N', 'I', 'T'}, ""},
                     {at, {'s', 'm', '&', 'k'}, ""},
                     {other, {'i', 'n', 'i', 't'}, ""}};
  for (const auto& c : cases) {
    // Both marker offsets are zeroed each round, so an earlier case's marker cannot carry over.
    ASSERT_TRUE(file.Write(at, Bytes(4, 0)).ok());
    ASSERT_TRUE(file.Write(other, Bytes(4, 0)).ok());
    ASSERT_TRUE(file.Write(c.offset, c.marker).ok());
    // Only the layout's own marker offset is read, so a marker at the other layout's offset gives
    // no kind.
    const SavestateEditorKind* kind = ReadSavestateKind(file, GetParam());
    EXPECT_EQ(kind == nullptr ? std::string_view() : kind->kind, c.kind);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SavestateFile,
                         testing::Values(SavestateLayout::Genecyst, SavestateLayout::KGen),
                         [](const auto& info) {
                           return info.param == SavestateLayout::KGen ? "KGen" : "Genecyst";
                         });

TEST(SavestateGame, AShortFileIsNoSavestate) {
  test::TempFolder folder;
  const std::string path = folder.Path("short.gs0");
  // 0x12476 bytes end two bytes into the four-byte marker at 0x12474.
  WriteFile(path, Bytes(0x12476, 0));
  FieldFile file;
  ASSERT_TRUE(file.Open(path, FieldFile::Access::ReadOnly).ok());
  EXPECT_EQ(ReadSavestateKind(file, SavestateLayout::Genecyst), nullptr);
  // A read-only open must not change the file's length.
  EXPECT_EQ(ReadFile(path).size(), 0x12476u);
}

}  // namespace
}  // namespace zelvane
