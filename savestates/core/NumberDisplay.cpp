/*
 * Formats values for the savestate editor's text boxes and reads typed text back, clamped to the
 * value's range. ReadTypedNumber rejects stray characters with AcceptsCharacter before parsing,
 * and uses FormatNumber for the text of a clamped value.
 */
#include "savestates/core/NumberDisplay.h"

#include <charconv>

namespace zelvane {

std::string FormatNumber(std::uint32_t value, NumberBase base) {
  // Sixteen characters hold any 32-bit value, which is at most 10 decimal or 8 hexadecimal digits,
  // so to_chars cannot run out of room.
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value,
                                          base == NumberBase::Hexadecimal ? 16 : 10);
  std::string text(digits, end);
  for (char& c : text) {
    // to_chars writes hexadecimal in lower case; upper-casing it makes 0x1a0 show as "1A0".
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool AcceptsCharacter(char c, NumberBase base) {
  if (c >= '0' && c <= '9') return true;
  if (base == NumberBase::Decimal) return false;
  return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

TypedNumber ReadTypedNumber(std::string_view text, NumberBase base, std::uint32_t maximum) {
  const TypedNumber minimum{"0", 0};
  if (text.empty()) return minimum;
  for (const char c : text) {
    if (!AcceptsCharacter(c, base)) return minimum;
  }
  // A 64-bit result lets values above a 32-bit maximum parse and be compared: hexadecimal "FFFFF"
  // with maximum 0xFFFF gives "FFFF".
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number,
                                            base == NumberBase::Hexadecimal ? 16 : 10);
  // Every character is a digit, so the only failure left is a number too long to hold.
  if (error == std::errc::result_out_of_range || number > maximum) {
    return {FormatNumber(maximum, base), maximum};
  }
  return {std::string(text), static_cast<std::uint32_t>(number)};
}

}  // namespace zelvane
