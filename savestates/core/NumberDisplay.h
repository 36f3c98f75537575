#pragma once
// How the savestate editor's text boxes show a value and read what the user typed: hexadecimal
// (upper case, no leading zeros) or decimal, clamped to the value's range at every keystroke.

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvane {

enum class NumberBase { Hexadecimal, Decimal };

/// `value` in `base`: "1A0", "416", "0".
std::string FormatNumber(std::uint32_t value, NumberBase base);

struct TypedNumber {
  std::string text;  // what the box shows now: as typed, or the limit it was clamped to
  std::uint32_t value = 0;
};

/// Reads `text` as a whole number in `base`. A text above `maximum` becomes the maximum; one that
/// cannot be read (empty, a sign, a stray character) counts as below the minimum 0 and becomes
/// "0". Anything else stays as typed, lower-case letters and leading zeros included.
TypedNumber ReadTypedNumber(std::string_view text, NumberBase base, std::uint32_t maximum);

/// Whether a typed character is let into a box in `base`: its digits (and "A"-"F" in either case
/// for hexadecimal).
bool AcceptsCharacter(char c, NumberBase base);

}  // namespace zelvane
