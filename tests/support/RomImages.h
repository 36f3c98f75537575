#pragma once
// Small ROM and savestate images the tests make themselves: a cartridge header that the catalog
// recognises, and room for an editor's fields. No game data.

#include "common/Status.h"

#include <algorithm>
#include <string>
#include <utility>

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

inline const std::string kSonic2Serial = "GM 00001051-00";
inline const std::string kSonic2BetaSerial = "GM 00004049-01";
inline const std::string kSonic2Titles =
    Titles("SONIC THE             HEDGEHOG 2", "SONIC THE             HEDGEHOG 2");

/// A second-game ROM of 1 MB (the sound sample lies near its end) whose playlists, cheats,
/// icons and copyright date hold values every control can show.
inline Bytes MakeSonic2Rom(std::size_t size = 0x100000) {
  Bytes rom = MakeRomImage(kSonic2Serial, kSonic2Titles, size);
  for (int zone = 0; zone < 17; ++zone) {
    rom[0x3EA0 + zone] = static_cast<std::uint8_t>(0x80 + 3 * zone);
    rom[0x3EB2 + zone] = static_cast<std::uint8_t>(0x81 + 2 * zone);
  }
  for (int i = 0; i < 18; ++i) rom[0x97B2 + i] = static_cast<std::uint8_t>(0x10 + 5 * i);
  const std::uint8_t icons[] = {0, 0, 7, 7, 8, 8, 6, 6,  2,  2,  5,
                                5, 4, 4, 1, 1, 1, 9, 10, 11, 12, 14};
  std::copy(std::begin(icons), std::end(icons), rom.begin() + 0x96D8);
  // "(c)1992 SEGA" in the copyright font: two bytes a character, a space as 0x00 0x00.
  const std::uint8_t date[] = {11, 1, 9, 9, 2, 0xFF, 32, 18, 20, 14, 0xFF};
  for (int i = 0; i < 11; ++i) {
    rom[0x3E82 + 2 * i] = date[i] == 0xFF ? 0x00 : 0x06;
    rom[0x3E83 + 2 * i] = date[i] == 0xFF ? 0x00 : static_cast<std::uint8_t>(0x80 + date[i]);
  }
  // Two-player texts: letters of the second font (0x1E = "A"), spaces as 0x00.
  const std::pair<std::uint64_t, std::string> texts[] = {
      {0x874B, "EMERALD HILL"}, {0x8758, "MYSTIC CAVE"}, {0x8765, "CASINO NIGHT"},
      {0x8772, "TWO PLAYER"},   {0x8780, "RESULTS"},     {0x878D, "ZONE"},
      {0x8793, "ACT"},          {0x8799, "WINNER"},      {0x87A3, "LOSER"},
      {0x87AD, "TIED"},         {0x87B5, "TIME"},        {0x87BA, "VS"},
      {0x87BE, "WIN"}};
  for (const auto& [offset, text] : texts) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      rom[offset + i] = text[i] == ' ' ? 0x00 : static_cast<std::uint8_t>(0x1E + text[i] - 'A');
    }
  }
  return rom;
}

/// A beta ROM whose level order names a level in every entry and whose texts read "LEVEL n".
inline Bytes MakeSonic2BetaRom(std::size_t size = 0x8000) {
  Bytes rom = MakeRomImage(kSonic2BetaSerial, kSonic2Titles, size);
  const std::uint8_t zoneAct[][2] = {{0x00, 0}, {0x00, 1}, {0x02, 0}, {0x02, 1}, {0x04, 0},
                                     {0x04, 1}, {0x05, 0}, {0x07, 0}, {0x07, 1}, {0x08, 0},
                                     {0x08, 1}, {0x0A, 0}, {0x0A, 1}, {0x0B, 0}, {0x0B, 1},
                                     {0x0C, 0}, {0x0C, 1}, {0x0D, 0}, {0x0D, 1}, {0x0E, 0},
                                     {0x0E, 1}, {0x0F, 0}, {0x0F, 1}, {0x10, 0}, {0x10, 1}};
  for (int entry = 0; entry < 25; ++entry) {
    rom[0x3AD4 + 2 * entry] = zoneAct[(entry * 7) % 25][0];
    rom[0x3AD4 + 2 * entry + 1] = zoneAct[(entry * 7) % 25][1];
  }
  // "LEVEL n" in the first font ("A" is 0x11, digits are themselves, a space 0xFF).
  for (int row = 0; row < 27; ++row) {
    const std::string text = "LEVEL " + std::to_string(row);
    for (std::size_t i = 0; i < 27; ++i) {
      const char c = i < text.size() ? text[i] : ' ';
      rom[0x3D7C + 27 * row + i] = c == ' '   ? 0xFF
                                   : c <= '9' ? static_cast<std::uint8_t>(c - '0')
                                              : static_cast<std::uint8_t>(0x11 + c - 'A');
    }
  }
  return rom;
}

inline const std::string kSonic3Serial = "GM MK-1079 -00";
inline const std::string kSonic3Titles =
    Titles("SONIC THE             HEDGEHOG 3", "SONIC THE             HEDGEHOG 3");
inline const std::string kKnucklesSerial = "GM MK-1563 -00";
inline const std::string kKnucklesTitles = Titles("SONIC & KNUCKLES", "SONIC & KNUCKLES");

/// `text` in the later games' level-select font (letters, digits, space and "*" only).
inline Bytes LevelText2(const std::string& text) {
  Bytes codes;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z')
      codes.push_back(static_cast<std::uint8_t>(0x1E + (c - 'A')));
    else if (c >= '0' && c <= '9')
      codes.push_back(static_cast<std::uint8_t>(0x10 + (c - '0')));
    else if (c == '*')
      codes.push_back(0x1A);
    else
      codes.push_back(0x00);
  }
  return codes;
}

/// A special stage layout that differs from stage to stage and uses every cell code, with one
/// unknown code (0x07) at cell 100.
inline Bytes SphereLayout(int stage) {
  Bytes cells(1024, 0);
  for (int row = 0; row < 32; ++row) {
    for (int column = 0; column < 32; ++column) {
      std::uint8_t code = 0;
      if ((row + column + stage) % 4 == 0) code = 2;
      if (row % 8 == stage % 8 && column % 3 == 0) code = 1;
      if ((row * column + stage) % 13 == 0) code = 4;
      if (row == column && row % 5 == stage % 5) code = 3;
      if ((row == 16 || column == 16) && (row + column) % 7 == stage % 7) code = 5;
      cells[32 * row + column] = code;
    }
  }
  cells[100] = 0x07;
  return cells;
}

/// A third-game ROM: the eight layouts and the fifteen level-select texts.
inline Bytes MakeSonic3Rom(std::size_t size = 0x80000) {
  Bytes rom = MakeRomImage(kSonic3Serial, kSonic3Titles, size);
  const std::uint64_t layouts[] = {0x6A0E0, 0x6A4E8, 0x6A8F0, 0x6ACF8,
                                   0x6B100, 0x6B508, 0x6B910, 0x6BD18};
  for (int stage = 1; stage <= 8; ++stage) {
    const Bytes cells = SphereLayout(stage);
    std::copy(cells.begin(), cells.end(), rom.begin() + layouts[stage - 1]);
  }
  const std::pair<std::uint64_t, std::string> texts[] = {
      {0x7017, "ANGEL ISLAND"},   {0x7024, "HYDROCITY"},       {0x702E, "MARBLE GARDEN"},
      {0x703C, "CARNIVAL NIGHT"}, {0x704B, "FLYING BATTERY"},  {0x705A, "ICECAP"},
      {0x7061, "LAUNCH BASE"},    {0x706D, "MUSHROOM VALLEY"}, {0x707D, "SANDOPOLIS"},
      {0x7088, "2P VS"},          {0x708E, "2P VS"},           {0x7094, "2P VS"},
      {0x709A, "BONUS"},          {0x70A0, "SPECIAL STAGE"},   {0x70AE, "SOUND TEST  *"}};
  for (const auto& [offset, text] : texts) {
    const Bytes codes = LevelText2(text);
    std::copy(codes.begin(), codes.end(), rom.begin() + offset);
  }
  return rom;
}

/// A Sonic & Knuckles ROM, dirty for the lock-on feature unless `clean`, with readable
/// level-select texts and music bytes 0x01-0x1A.
inline Bytes MakeKnucklesRom(bool clean = false, std::size_t size = 0x10000) {
  Bytes rom = MakeRomImage(kKnucklesSerial, kKnucklesTitles, size);
  rom[0x3B5] = clean ? 0x02 : 0x01;
  rom[0x433] = clean ? 0x2C : 0x01;
  const std::pair<std::uint64_t, std::string> texts[] = {
      {0x80E7, "ANGEL ISLAND"},   {0x80F4, "HYDROCITY"},      {0x80FE, "MARBLE GARDEN"},
      {0x810C, "CARNIVAL NIGHT"}, {0x811B, "ICECAP"},         {0x8122, "LAUNCH BASE"},
      {0x812E, "MUSHROOM HILL"},  {0x813C, "FLYING BATTERY"}, {0x814B, "SANDOPOLIS"},
      {0x8156, "LAVA REEF"},      {0x8160, "HIDDEN PAL"},     {0x816A, "SKY SANCTUARY"},
      {0x8178, "DEATH EG"},       {0x8181, "THE DOOMSDAY"},   {0x818E, "BONUS"},
      {0x8194, "SPECIAL STAGE"},  {0x81A2, "SOUND TEST  *"}};
  for (const auto& [offset, text] : texts) {
    const Bytes codes = LevelText2(text);
    std::copy(codes.begin(), codes.end(), rom.begin() + offset);
  }
  for (int i = 0; i < 26; ++i) rom[0x5F82 + i] = static_cast<std::uint8_t>(i + 1);
  return rom;
}

/// Sonic & Knuckles with the third game locked on: the 2 MB S&K image, then the third game's,
/// whose serial is the lock-on serial at 0x200180.
inline Bytes MakeCombinedRom(bool clean = false) {
  Bytes rom = MakeKnucklesRom(clean, 0x200000);
  const Bytes third = MakeSonic3Rom();
  rom.insert(rom.end(), third.begin(), third.end());
  return rom;
}

/// A savestate of `size` bytes: a counting pattern, the game marker ("init" or "SM&K") where the
/// layout keeps it, and a special stage layout at RAM 0xF100.
inline Bytes MakeSavestate(const std::string& marker, bool kgen, std::size_t size = 0x22478) {
  Bytes state(size);
  for (std::size_t i = 0; i < size; ++i) state[i] = static_cast<std::uint8_t>(i * 5 + 1);
  const std::size_t ram = kgen ? 0x2098 : 0x2478;
  std::copy(marker.begin(), marker.end(), state.begin() + ram + 0xFFFC);
  const Bytes cells = SphereLayout(2);
  std::copy(cells.begin(), cells.end(), state.begin() + ram + 0xF100);
  return state;
}

}  // namespace zelvane::test
