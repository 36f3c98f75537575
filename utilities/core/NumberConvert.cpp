/*
 * Converts decimal text to upper-case hexadecimal and back through std::from_chars and
 * std::to_chars. Limits on value or digit count are checked before formatting.
 */
#include "utilities/core/NumberConvert.h"

#include <charconv>
#include <cstdint>

namespace zelvane {
namespace {

// 2^31 − 1, the largest signed 32-bit value.
constexpr std::uint64_t kLargestDecimal = 2147483647;
constexpr std::size_t kMostHexDigits = 8;

// The whole text as a number in `base`, or nothing; no sign, no spaces.
std::optional<std::uint64_t> Parse(std::string_view text, int base) {
  // A 64-bit value has at most 20 decimal digits, so longer text is refused early. from_chars
  // still reports overflow for 20 digits that exceed it.
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // A partial parse is refused. For example, "12a" in base 10 stops at 'a'.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Format(std::uint64_t value, int base) {
  // Room for the 20 decimal or 16 hexadecimal digits of any 64-bit value.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
  std::string text(digits, end);
  for (char& c : text) {
    // to_chars writes lower-case letters, so 255 becomes "ff" and then "FF".
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::optional<std::string> DecimalToHex(std::string_view decimal) {
  const auto value = Parse(decimal, 10);
  if (!value || *value > kLargestDecimal) return std::nullopt;
  return Format(*value, 16);
}

std::optional<std::string> HexToDecimal(std::string_view hex) {
  // Leading zeros count toward the eight, which caps the value at FFFFFFFF = 4294967295.
  if (hex.size() > kMostHexDigits) return std::nullopt;
  const auto value = Parse(hex, 16);
  if (!value) return std::nullopt;
  return Format(*value, 10);
}

}  // namespace zelvane
