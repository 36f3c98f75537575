#pragma once
// The core's texts are Latin-1, one byte a character, as ROM headers and the games' maps are.

#include <span>
#include <string>
#include <string_view>

namespace zelvane {

/// Upper case in Latin-1: a-z and the accented lower-case letters (not the sharp s or y diaeresis).
std::string UpperLatin1(std::string_view text);
/// The same, in place: for a caller reading into a buffer of its own.
void UpperLatin1InPlace(std::span<char> text);

/// Latin-1 text as UTF-8, for terminals and toolkits that speak UTF-8.
std::string Latin1ToUtf8(std::string_view text);

/// UTF-8 text as Latin-1; false when it is not valid UTF-8 or holds a character beyond U+00FF.
bool Utf8ToLatin1(std::string_view text, std::string& out);

}  // namespace zelvane
