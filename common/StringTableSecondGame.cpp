/*
 * Adds the second game's string resources in three groups: the playlist's starting positions, the
 * icon picture keys, and the beta's level order in both directions. Every value is stored as text,
 * with numbers converted by std::to_string. Each group writes its own id range: 300-311, 400-402,
 * 1000-1014, 1300-1324 and 1400-1561.
 */
#include "common/StringTableParts.h"

namespace zelvane {
namespace {

// The second game's playlist rows as the window first shows them, until a ROM is loaded.
void AddPlaylistPositions(StringTableMap& table) {
  static const int kOnePlayer[] = {2, 14, 7, 9, 6, 11, 4, 5, 13, 15, 10, 16};
  static const int kTwoPlayer[] = {12, 3, 8};
  // One-player row r is id 300 + r, so row 0 reads "2" and row 11 reads "16".
  for (int row = 0; row < 12; ++row) table.emplace(300 + row, std::to_string(kOnePlayer[row]));
  for (int row = 0; row < 3; ++row) table.emplace(400 + row, std::to_string(kTwoPlayer[row]));
}

void AddIconCodes(StringTableMap& table) {
  static const char* const kKeys[] = {"EHZ", "MZ",  "HTZ", "HPZ", "OOZ", "MCZ", "CNZ", "CPZ",
                                      "ARZ", "SCZ", "WFZ", "DEZ", "SS",  "X",   "ST"};
  for (int code = 0; code < 15; ++code) table.emplace(1000 + code, kKeys[code]);
}

// The beta's level order: list position -> "zone|act" in hexadecimal (1300 + position), and
// back (1400 + 10 x zone + act -> position).
void AddBetaLevelTables(StringTableMap& table) {
  static const int kZoneAct[][2] = {{0x00, 0}, {0x00, 1}, {0x02, 0}, {0x02, 1}, {0x04, 0},
                                    {0x04, 1}, {0x05, 0}, {0x07, 0}, {0x07, 1}, {0x08, 0},
                                    {0x08, 1}, {0x0A, 0}, {0x0A, 1}, {0x0B, 0}, {0x0B, 1},
                                    {0x0C, 0}, {0x0C, 1}, {0x0D, 0}, {0x0D, 1}, {0x0E, 0},
                                    {0x0E, 1}, {0x0F, 0}, {0x0F, 1}, {0x10, 0}, {0x10, 1}};
  static const char kDigits[] = "0123456789ABCDEF";
  for (int position = 0; position < 25; ++position) {
    const int zone = kZoneAct[position][0];
    const int act = kZoneAct[position][1];
    // Zones from 16 up get two hex digits and smaller ones get one. So zone 0x10 act 1 becomes
    // "10|1", and zone 0x0A act 0 becomes "A|0".
    std::string text = zone >= 16 ? std::string{kDigits[zone / 16], kDigits[zone % 16]}
                                  : std::string{kDigits[zone]};
    text += '|';
    text += kDigits[act];
    table.emplace(1300 + position, text);
    // The back key is 1400 + 10 x zone + act, with the zone taken as a number. For example, zone
    // 0x0B act 1 gives 1400 + 110 + 1 = 1511, which maps to "14". Acts are only 0 or 1, so no two
    // rows share a key.
    table.emplace(1400 + 10 * zone + act, std::to_string(position));
  }
}

}  // namespace

// The order of these three calls does not matter, because their id ranges do not overlap.
void AddSecondGameTables(StringTableMap& table) {
  AddPlaylistPositions(table);
  AddIconCodes(table);
  AddBetaLevelTables(table);
}

}  // namespace zelvane
