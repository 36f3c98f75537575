/*
 * Checks DecimalToHex and HexToDecimal against tables of inputs. Each input expects uppercase
 * digits with no leading zeros, or std::nullopt for refused text.
 */
#include "utilities/core/NumberConvert.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using Result = std::optional<std::string>;

// Leading zeros are dropped, so "0007" gives "7". Signs, spaces, non-digits, empty text and
// anything past 2147483647 give nullopt.
TEST(NumberConvert, DecimalToHexUpToTheLargestSignedLong) {
  const std::pair<const char*, Result> cases[] = {
      {"255", "FF"},
      {"0", "0"},
      {"0007", "7"},
      {"2147483647", "7FFFFFFF"},
      {"2147483648", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"12A", std::nullopt},
      {"-1", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DecimalToHex(in), out) << in;
}

// Digits are read as hex, so "255" is 2*256 + 5*16 + 5 = 597. Nine digits are refused even when
// the extra one is a leading zero.
TEST(NumberConvert, HexToDecimalIsUnsignedWhateverTheTopBit) {
  const std::pair<const char*, Result> cases[] = {
      {"255", "597"},
      {"ff", "255"},
      {"Ab", "171"},
      {"8000", "32768"},
      {"FFFFFFFF", "4294967295"},
      {"000000001", std::nullopt},
      {"", std::nullopt},
      {"G", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(HexToDecimal(in), out) << in;
}

}  // namespace
}  // namespace zelvane
