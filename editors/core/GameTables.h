#pragma once
// The games' own tables that the editors look values up in. The program's string resources show
// the same rows as texts (ids in the comments).

#include <array>
#include <cstdint>
#include <string_view>

namespace zelvane {

struct ZoneAct {
  std::uint8_t zone = 0;
  std::uint8_t act = 0;
  bool operator==(const ZoneAct&) const = default;
};

/// The first game's level-select lists: position -> the zone and act bytes it writes
/// (1200 + position; back: 1100 + 10 x zone + act).
inline constexpr std::array<ZoneAct, 20> kSonic1LevelOrder = {{
    {0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}, {4, 0}, {4, 1}, {4, 2}, {1, 0},
    {1, 1}, {1, 2}, {3, 0}, {3, 1}, {3, 2}, {5, 0}, {5, 1}, {1, 3}, {5, 2}, {7, 0},
}};

/// The second game's beta, alike (1300 + position as "zone|act" in hexadecimal; back:
/// 1400 + 10 x zone + act).
inline constexpr std::array<ZoneAct, 25> kSonic2BetaLevelOrder = {{
    {0x00, 0}, {0x00, 1}, {0x02, 0}, {0x02, 1}, {0x04, 0}, {0x04, 1}, {0x05, 0},
    {0x07, 0}, {0x07, 1}, {0x08, 0}, {0x08, 1}, {0x0A, 0}, {0x0A, 1}, {0x0B, 0},
    {0x0B, 1}, {0x0C, 0}, {0x0C, 1}, {0x0D, 0}, {0x0D, 1}, {0x0E, 0}, {0x0E, 1},
    {0x0F, 0}, {0x0F, 1}, {0x10, 0}, {0x10, 1},
}};

/// The second game's playlist rows as a new window shows them until a ROM is loaded: list
/// positions of the one-player rows (300-311) and the two-player rows (400-402).
inline constexpr std::array<int, 12> kSonic2OnePlayerStart = {2, 14, 7,  9,  6,  11,
                                                              4, 5,  13, 15, 10, 16};
inline constexpr std::array<int, 3> kSonic2TwoPlayerStart = {12, 3, 8};

/// The second game's icon codes: code -> picture key (1000 + code); "X" has no picture.
inline constexpr std::array<std::string_view, 15> kSonic2IconCodes = {
    "EHZ", "MZ",  "HTZ", "HPZ", "OOZ", "MCZ", "CNZ", "CPZ",
    "ARZ", "SCZ", "WFZ", "DEZ", "SS",  "X",   "ST"};

struct StageStart {
  int cell = 0;
  char facing = 'D';
};

/// Where the third game's special stages 1 to 7 start (599 + stage as "cell|facing"); the secret
/// stage 8 has no start.
inline constexpr std::array<StageStart, 7> kSonic3StageStarts = {{
    {66, 'D'},
    {880, 'L'},
    {33, 'D'},
    {205, 'L'},
    {47, 'U'},
    {35, 'U'},
    {656, 'D'},
}};

/// The ROM offsets of the third game's eight stage layouts, 0x408 bytes apart (899 + stage, in
/// hexadecimal).
inline constexpr std::array<std::uint64_t, 8> kSonic3StageOffsets = {
    0x6A0E0, 0x6A4E8, 0x6A8F0, 0x6ACF8, 0x6B100, 0x6B508, 0x6B910, 0x6BD18};

}  // namespace zelvane
