#pragma once
// Hexadecimal numbers as the program shows them in its messages.

#include <cstdint>
#include <string>

namespace zelvane {

/// "0x" and upper-case digits without leading zeros: 0x3384.
std::string Hex(std::uint64_t value);

/// Exactly `digits` upper-case digits, no prefix: HexDigits(0x1A, 4) is "001A".
std::string HexDigits(std::uint64_t value, int digits);

}  // namespace zelvane
