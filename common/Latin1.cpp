#include "common/Latin1.h"

#include <cstdint>

namespace zelvane {

namespace {

// a-z and the accented small letters, less the division sign, without a branch and in bytes, so
// that sixteen fit in one vector.
char UpperLatin1Byte(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  const bool ascii = static_cast<std::uint8_t>(b - 'a') < 26;
  const bool accented = static_cast<std::uint8_t>(b - 0xE0) < 31 && b != 0xF7;
  return static_cast<char>(b - ((ascii || accented) ? 0x20 : 0));
}

}  // namespace

// Sixteen bytes at a time, which the compiler turns into vector code: a header's mix of cases
// made the byte-by-byte branches mispredict, and identify raises one per file.
void UpperLatin1InPlace(std::span<char> text) {
  std::size_t i = 0;
  for (; i + 16 <= text.size(); i += 16) {
    for (std::size_t k = 0; k < 16; ++k) text[i + k] = UpperLatin1Byte(text[i + k]);
  }
  for (; i < text.size(); ++i) text[i] = UpperLatin1Byte(text[i]);
}

std::string UpperLatin1(std::string_view text) {
  std::string out(text);
  UpperLatin1InPlace(out);
  return out;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

bool Utf8ToLatin1(std::string_view text, std::string& out) {
  std::string latin;
  latin.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      latin += static_cast<char>(b);
      continue;
    }
    // Only two-byte sequences of U+0080 to U+00FF fit in Latin-1.
    if ((b != 0xC2 && b != 0xC3) || i + 1 == text.size()) return false;
    const auto next = static_cast<unsigned char>(text[++i]);
    if ((next & 0xC0) != 0x80) return false;
    latin += static_cast<char>(((b & 0x1F) << 6) | (next & 0x3F));
  }
  out = std::move(latin);
  return true;
}

}  // namespace zelvane
