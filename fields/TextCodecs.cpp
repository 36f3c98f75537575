#include "fields/TextCodecs.h"

#include "common/Latin1.h"

namespace zelvane {
namespace {

// The last place a character occurs wins: "<" is 0x0E in the first map, "|" 0x0F in the second.
Bytes EncodeOneByte(std::string_view text, std::string_view map, std::uint8_t missing) {
  Bytes out;
  out.reserve(text.size());
  for (const char c : UpperLatin1(text)) {
    const auto at = map.rfind(c);
    out.push_back(at == std::string_view::npos ? missing : static_cast<std::uint8_t>(at));
  }
  return out;
}

std::string DecodeOneByte(const Bytes& bytes, std::string_view map) {
  std::string out;
  out.reserve(bytes.size());
  // A byte past the map's end decodes as a space, so the first map's missing-character code 0xFF
  // comes back as a space; in the second map 0x00 is the map's own leading space.
  for (const std::uint8_t b : bytes) out += b < map.size() ? map[b] : ' ';
  return out;
}

}  // namespace

Bytes EncodeText1(std::string_view text) {
  return EncodeOneByte(text, LevelTextMap1, 0xFF);
}
std::string DecodeText1(const Bytes& bytes) {
  return DecodeOneByte(bytes, LevelTextMap1);
}
Bytes EncodeText2(std::string_view text) {
  return EncodeOneByte(text, LevelTextMap2, 0x00);
}
std::string DecodeText2(const Bytes& bytes) {
  return DecodeOneByte(bytes, LevelTextMap2);
}

Bytes EncodePairText(std::string_view text) {
  Bytes out;
  out.reserve(text.size() * 2);
  for (const char c : UpperLatin1(text)) {
    const auto at = PairTextMap.find(c);
    if (at == std::string_view::npos) {
      // An unmapped character becomes two zero bytes, which decode as a space because 0x00 is
      // below 0x80.
      out.insert(out.end(), {0x00, 0x00});
    } else {
      out.insert(out.end(), {0x06, static_cast<std::uint8_t>(0x80 + at)});
    }
  }
  return out;
}

std::string DecodePairText(const Bytes& bytes) {
  std::string out;
  out.reserve(bytes.size() / 2);
  // Starting at index 1 reads only the second byte of each pair; the leading 0x06 is not checked.
  for (std::size_t i = 1; i < bytes.size(); i += 2) {
    const std::uint8_t b = bytes[i];
    const bool inMap = b >= 0x80 && b < 0x80 + PairTextMap.size();
    out += inMap ? PairTextMap[b - 0x80] : ' ';
  }
  return out;
}

std::string PadText(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace zelvane
