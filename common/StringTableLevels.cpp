#include "common/StringTableParts.h"

namespace zelvane {

void AddLevelTables(StringTableMap& table) {
  // First game: list position -> zone and act digits (1200 + position), and back
  // (1100 + 10 x zone + act -> position).
  static const char* const kZoneAct[] = {"00", "01", "02", "20", "21", "22", "40",
                                         "41", "42", "10", "11", "12", "30", "31",
                                         "32", "50", "51", "13", "52", "70"};
  for (int position = 0; position < 20; ++position) {
    const std::string digits = kZoneAct[position];
    table.emplace(1200 + position, digits);
    table.emplace(1100 + 10 * (digits[0] - '0') + (digits[1] - '0'), std::to_string(position));
  }
}

}  // namespace zelvane
