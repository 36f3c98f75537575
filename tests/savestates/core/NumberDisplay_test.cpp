/*
 * Tests the number text of the savestate editors. FormatNumber shows a value in upper-case
 * hexadecimal or decimal without leading zeros. ReadTypedNumber turns the text typed so far into a
 * value clamped to zero through maximum. It keeps the typed text when that reads within range;
 * otherwise it replaces the text with the clamped value's text, with unreadable text counting as
 * zero. AcceptsCharacter decides which keystrokes each base lets in.
 */
#include "savestates/core/NumberDisplay.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

constexpr auto kHex = NumberBase::Hexadecimal;
constexpr auto kDec = NumberBase::Decimal;

TEST(FormatNumber, UpperCaseHexadecimalOrDecimalWithoutLeadingZeros) {
  struct {
    std::uint32_t value;
    NumberBase base;
    const char* text;
  } const cases[] = {{0x600, kHex, "600"},   {0x600, kDec, "1536"}, {0x1A0, kHex, "1A0"},
                     {0, kHex, "0"},         {0, kDec, "0"},        {65535, kHex, "FFFF"},
                     {65535, kDec, "65535"}, {255, kHex, "FF"}};
  // The value is streamed so that a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.base), c.text) << c.value;
}

struct Typed {
  const char* text;
  NumberBase base;
  std::uint32_t maximum;
  const char* shown;
  std::uint32_t value;
};

class TypedText : public testing::TestWithParam<Typed> {};

TEST_P(TypedText, IsReadAndClamped) {
  // For example, hex "1FF" is 511, above 255, so it shows "FF". Hex "10000" is 65536, so it shows
  // "FFFF". "0x10" fails because x is no hex digit, so it shows "0".
  const TypedNumber read = ReadTypedNumber(GetParam().text, GetParam().base, GetParam().maximum);
  EXPECT_EQ(read.text, GetParam().shown);
  EXPECT_EQ(read.value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Keystrokes, TypedText,
    testing::Values(
        // Typing 3, 0, 0 into a byte item in decimal.
        Typed{"3", kDec, 255, "3", 3}, Typed{"30", kDec, 255, "30", 30},
        Typed{"300", kDec, 255, "255", 255}, Typed{"255", kDec, 255, "255", 255},
        Typed{"1FF", kHex, 255, "FF", 255}, Typed{"FFFF", kHex, 65535, "FFFF", 65535},
        Typed{"10000", kHex, 65535, "FFFF", 65535}, Typed{"65536", kDec, 65535, "65535", 65535},
        // Lower case and leading zeros stay until the value is shown again.
        Typed{"ff", kHex, 255, "ff", 255}, Typed{"0a", kHex, 255, "0a", 10},
        Typed{"007", kDec, 255, "007", 7},
        // What cannot be read counts as below the minimum.
        Typed{"", kHex, 255, "0", 0}, Typed{"", kDec, 65535, "0", 0},
        Typed{"-5", kDec, 255, "0", 0}, Typed{"A", kDec, 255, "0", 0},
        Typed{"1 2", kHex, 255, "0", 0}, Typed{"0x10", kHex, 255, "0", 0},
        // Far too many digits for any number: above the maximum.
        Typed{"99999999999999999999999", kDec, 255, "255", 255},
        Typed{"FFFFFFFFFFFFFFFFFFFFFFFF", kHex, 65535, "FFFF", 65535}));

// Hex letters are accepted in both cases. Signs, spaces, x, separators and tabs are refused in
// either base.
TEST(AcceptsCharacter, DigitsOfTheBaseOnly) {
  for (const char c : std::string("0123456789")) {
    EXPECT_TRUE(AcceptsCharacter(c, kHex)) << c;
    EXPECT_TRUE(AcceptsCharacter(c, kDec)) << c;
  }
  for (const char c : std::string("ABCDEFabcdef")) {
    EXPECT_TRUE(AcceptsCharacter(c, kHex)) << c;
    EXPECT_FALSE(AcceptsCharacter(c, kDec)) << c;
  }
  for (const char c : std::string("Gg -+x.,\t")) {
    EXPECT_FALSE(AcceptsCharacter(c, kHex)) << c;
    EXPECT_FALSE(AcceptsCharacter(c, kDec)) << c;
  }
}

}  // namespace
}  // namespace zelvane
