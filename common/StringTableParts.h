#pragma once
// The string table is gathered from one part per subject, each in a file of its own.

#include <string>
#include <unordered_map>

namespace zelvane {

using StringTableMap = std::unordered_map<int, std::string>;

/// The editors' level tables, ids 1100-1170 and 1200-1219 (first game).
void AddLevelTables(StringTableMap& table);

/// The second game's tables: playlist positions 300-311 and 400-402, icon codes 1000-1014,
/// the beta's level tables 1300-1324 and 1400-1561.
void AddSecondGameTables(StringTableMap& table);

/// The third game's special stages: start cells 600-606 and layout offsets 900-907.
void AddThirdGameTables(StringTableMap& table);

}  // namespace zelvane
