#pragma once
// Small ROM and savestate images the tests make themselves: a cartridge header that the catalog
// recognises, and room for an editor's fields. No game data.

#include "common/Status.h"

#include <algorithm>
#include <string>

namespace zelvane::test {

/// `text` padded with spaces to `width` characters.
inline std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

/// Domestic and overseas names of a game, as the header's title area holds them.
inline std::string Titles(const std::string& domestic, const std::string& overseas) {
  return Padded(domestic, 48) + Padded(overseas, 48);
}

inline const std::string kSonic1Serial = "GM 00001009-00";
inline const std::string kSonic1Titles =
    Titles("SONIC THE               HEDGEHOG", "SONIC THE               HEDGEHOG");
inline const std::string kSpinballTitles = Titles("SONIC SPINBALL", "SONIC SPINBALL");

/// `size` bytes of a counting pattern with `serial` at 0x180 and `titles` at 0x120.
inline Bytes MakeRomImage(const std::string& serial, const std::string& titles,
                          std::size_t size = 0x4000) {
  Bytes rom(size);
  for (std::size_t i = 0; i < size; ++i) rom[i] = static_cast<std::uint8_t>(i * 7 + 3);
  std::copy(titles.begin(), titles.end(), rom.begin() + 0x120);
  std::copy(serial.begin(), serial.end(), rom.begin() + 0x180);
  return rom;
}

/// A first-game ROM whose level order holds valid entries and whose title cards are shown.
inline Bytes MakeSonic1Rom(std::size_t size = 0x4000) {
  Bytes rom = MakeRomImage(kSonic1Serial, kSonic1Titles, size);
  for (int entry = 0; entry < 20; ++entry) {
    rom[0x337A + 2 * entry] = static_cast<std::uint8_t>(entry % 3 == 0 ? 1 : 0);
    rom[0x337A + 2 * entry + 1] = static_cast<std::uint8_t>(entry % 3);
  }
  rom[0x3910] = 0x11;
  rom[0x3914] = 0xD0;
  return rom;
}

}  // namespace zelvane::test
