/*
 * Formats numbers as upper-case hexadecimal through snprintf; 24 bytes hold any 64-bit value with
 * its "0x" and terminator.
 */
#include "common/Hex.h"

#include <cstdio>

namespace zelvane {

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

std::string HexDigits(std::uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

}  // namespace zelvane
