#pragma once
// The games' on-screen texts are indexes into their fonts. These maps and codecs convert between
// editor texts and ROM bytes. Texts are Latin-1 (one byte a character), so "\xA9" is the copyright
// sign; the windows convert with QString::fromLatin1 / toLatin1.

#include "common/Status.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvane {

/// Level-select texts of the first game and the second game's beta; 0xFF encodes what is missing.
inline constexpr std::string_view LevelTextMap1 = "0123456789$-=<<YZABCDEFGHIJKLMNOPQRSTUVWX";
/// Two-player texts of the second game, level-select texts of the third and Knuckles; 0x00 encodes
/// what is missing.
inline constexpr std::string_view LevelTextMap2 =
    " |||||||||||||||0123456789*\xA9:.ABCDEFGHIJKLMNOPQRSTUVWXYZ";
/// The copyright date: two bytes a character, 0x06 then 0x80 + position.
inline constexpr std::string_view PairTextMap = "0123456789*\xA9:.ABCDEFGHIJKLMNOPQRSTUVWXYZ";

Bytes EncodeText1(std::string_view text);
std::string DecodeText1(const Bytes& bytes);
Bytes EncodeText2(std::string_view text);
std::string DecodeText2(const Bytes& bytes);
Bytes EncodePairText(std::string_view text);
/// One character per whole pair; a trailing odd byte is ignored.
std::string DecodePairText(const Bytes& bytes);

/// The text followed by spaces up to `width` characters; longer texts come back unchanged.
std::string PadText(std::string_view text, std::size_t width);

}  // namespace zelvane
