/*
 * These tests check the text codecs used by the editors. Two one-byte maps turn each character
 * into its position in a map, and a pair codec writes two bytes per character. Encoding uppercases
 * letters and uses a repeated character's last position. A missing character becomes 0xFF in the
 * first map and 0x00 in the second. Decoding turns any unmapped byte into a space, and PadText
 * fills a field with spaces.
 */
#include "fields/TextCodecs.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// This selects which encoder a parameterised case runs through.
enum class Map { Level1, Level2 };

struct EncodeCase {
  const char* name;
  Map map;
  std::string text;
  Bytes bytes;
};

class OneByteEncoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(OneByteEncoding, GivesTheMapPositions) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(c.map == Map::Level1 ? EncodeText1(c.text) : EncodeText2(c.text), c.bytes);
}

// Each generated test is named after its case. In the first map digits take 0x00-0x09, then $ - =
// < < Y Z, so A is 0x11 and "sonic" gives S = 0x11 + 18 = 0x23. In the second map, A is 0x1E and
// the space is 0x00.
INSTANTIATE_TEST_SUITE_P(
    Examples, OneByteEncoding,
    testing::Values(
        EncodeCase{"LowerCaseWord", Map::Level1, "sonic", {0x23, 0x1F, 0x1E, 0x19, 0x13}},
        EncodeCase{"SpaceBetween", Map::Level2, "a b", {0x1E, 0x00, 0x1F}},
        EncodeCase{"LastAngleBracket", Map::Level1, "<", {0x0E}},
        EncodeCase{"LastBar", Map::Level2, "|", {0x0F}},
        EncodeCase{"MissingInFirstMap", Map::Level1, "? !", {0xFF, 0xFF, 0xFF}},
        EncodeCase{"MissingInSecondMap", Map::Level2, "?!", {0x00, 0x00}},
        EncodeCase{"CopyrightSign",
                   Map::Level2,
                   "\xA9"
                   "1994",
                   {0x1B, 0x11, 0x19, 0x19, 0x14}},
        EncodeCase{"CopyrightNotInFirstMap", Map::Level1, "\xA9", {0xFF}},
        EncodeCase{
            "DigitsAndSigns", Map::Level1, "09$-=YZ", {0x00, 0x09, 0x0A, 0x0B, 0x0C, 0x0F, 0x10}},
        EncodeCase{"AccentedLetterIsMissing", Map::Level2, "\xE9", {0x00}},
        EncodeCase{"Empty", Map::Level1, "", {}}),
    [](const auto& info) { return info.param.name; });

TEST(OneByteDecoding, EveryByteGivesACharacterAndUnknownOnesASpace) {
  Bytes everyByte(256);
  for (int b = 0; b < 256; ++b)
    everyByte[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
  // 0x00-0x28, then spaces.
  EXPECT_EQ(DecodeText1(everyByte),
            "0123456789$-=<<YZABCDEFGHIJKLMNOPQRSTUVWX" + std::string(256 - 0x29, ' '));
  // 0x00-0x37: a space, fifteen bars, digits, signs and letters; then spaces.
  EXPECT_EQ(DecodeText2(everyByte), " " + std::string(15, '|') +
                                        "0123456789*\xA9:.ABCDEFGHIJKLMNOPQRSTUVWXYZ" +
                                        std::string(256 - 0x38, ' '));
  // Two bytes decode to the same character, so decoding cannot tell 0x0D from 0x0E.
  EXPECT_EQ(DecodeText1({0x0D, 0x0E}), "<<");
  EXPECT_EQ(DecodeText2({0x1B, 0x1C, 0x1D}), "\xA9:.");
}

// Decoding then encoding gives every byte back, except the repeated characters, which come back as
// their last position.
TEST(OneByteDecoding, RoundTripsThroughTheLastPositionOfEachCharacter) {
  // Bytes 0 to 40 cover the first map up to 0x28. Only 0x0D changes, coming back as 0x0E.
  for (int b = 0; b <= 40; ++b) {
    const Bytes byte = {static_cast<std::uint8_t>(b)};
    const std::uint8_t expected = b == 0x0D ? 0x0E : static_cast<std::uint8_t>(b);
    EXPECT_EQ(EncodeText1(DecodeText1(byte)), Bytes{expected}) << b;
  }
  // Bytes 0 to 55 cover the second map up to 0x37. The fifteen bar positions 0x01-0x0F all come
  // back as 0x0F.
  for (int b = 0; b <= 55; ++b) {
    const Bytes byte = {static_cast<std::uint8_t>(b)};
    const std::uint8_t expected = b >= 0x01 && b <= 0x0F ? 0x0F : static_cast<std::uint8_t>(b);
    EXPECT_EQ(EncodeText2(DecodeText2(byte)), Bytes{expected}) << b;
  }
  EXPECT_EQ(DecodeText1(EncodeText1("sonic")), "SONIC");
  EXPECT_EQ(DecodeText2(EncodeText2("\xA9 sega 1994.")), "\xA9 SEGA 1994.");
}

TEST(PairText, EncodesTwoBytesPerCharacter) {
  // Each character becomes 0x06 followed by its code, with digits from 0x80, so "1" is 0x81 and
  // ":" is 0x8C.
  EXPECT_EQ(EncodePairText("1:30"), (Bytes{0x06, 0x81, 0x06, 0x8C, 0x06, 0x83, 0x06, 0x80}));
  // A space and an unknown character both become 0x00 0x00, while "z" is uppercased to Z at 0xA7.
  EXPECT_EQ(EncodePairText("\xA9 z"), (Bytes{0x06, 0x8B, 0x00, 0x00, 0x06, 0xA7}));
  EXPECT_EQ(EncodePairText("?"), (Bytes{0x00, 0x00}));
  EXPECT_TRUE(EncodePairText("").empty());
}

TEST(PairText, DecodesFromTheSecondByteOfEachPairOnly) {
  EXPECT_EQ(DecodePairText({0x00, 0x81}), "1");
  EXPECT_EQ(DecodePairText({0x06, 0xA8}), " ");
  // Only the second byte of each pair counts, so leading 0x00 or 0xFF bytes change nothing. Both
  // 0x7F and 0xA8 decode to a space.
  EXPECT_EQ(DecodePairText({0x06, 0x7F, 0xFF, 0x80, 0x06, 0xA7}), " 0Z");
  EXPECT_EQ(DecodePairText({0x06, 0x8B, 0x06}), "\xA9");  // the odd byte is no character
  EXPECT_EQ(DecodePairText(EncodePairText("sega 1994")), "SEGA 1994");
}

TEST(PadText, FillsTheFieldWithSpaces) {
  EXPECT_EQ(PadText("LEVEL 1", 24), "LEVEL 1" + std::string(17, ' '));
  // PadText only lengthens a text and never cuts one that is already too long.
  EXPECT_EQ(PadText("TOO LONG", 3), "TOO LONG");
  EXPECT_EQ(PadText("", 2), "  ");

  // The space is 0x00 in the second map, so padding encodes as 0x00 there. The first map has no
  // space, so its padding encodes as 0xFF.
  Bytes field = EncodeText2(PadText("LEVEL 1", 24));
  ASSERT_EQ(field.size(), 24u);
  EXPECT_EQ(Bytes(field.begin() + 7, field.end()), Bytes(17, 0x00));
  field = EncodeText1(PadText("ZONE", 8));
  EXPECT_EQ(Bytes(field.begin() + 4, field.end()), Bytes(4, 0xFF));
}

}  // namespace
}  // namespace zelvane
