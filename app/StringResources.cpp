/*
 * Builds one table from numeric id to text on first use, out of the catalog rows, the game tables
 * and the About animation, and answers lookups from it. Each builder writes its own id range.
 * emplace never overwrites, so where ids collide, the builder that BuildTable calls first keeps
 * its text.
 */
#include "app/StringResources.h"

#include "catalog/RomCatalog.h"
#include "editors/core/GameTables.h"
#include "utilities/windows/AboutPictures.h"

#include <span>
#include <unordered_map>

namespace zelvane {
namespace {

using Table = std::unordered_map<int, std::string>;

std::string HexText(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // A do-while, so that 0 still yields "0"; digits are prepended, in upper case and unpadded, so
  // 255 gives "FF".
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

// Position -> its pair at `to` + position, and the pair back at `from` + 10 x zone + act.
void AddLevelOrder(Table& table, std::span<const ZoneAct> order, int to, int from, bool hex) {
  for (std::size_t position = 0; position < order.size(); ++position) {
    const ZoneAct pair = order[position];
    const int id = static_cast<int>(position);
    table.emplace(to + id, hex ? HexText(pair.zone) + "|" + HexText(pair.act)
                               : std::to_string(pair.zone) + std::to_string(pair.act));
    // Decimal example: position 3 holding zone 1 act 2, with to 1200 and from 1100, stores 1203 as
    // "12" and 1112 as "3".
    table.emplace(from + 10 * pair.zone + pair.act, std::to_string(position));
  }
}

void AddCatalog(Table& table) {
  const auto rows = RomTypeRows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    table.emplace(700 + static_cast<int>(row), rows[row].code);
    table.emplace(800 + static_cast<int>(row), rows[row].name);
  }
}

void AddSecondGame(Table& table) {
  for (std::size_t row = 0; row < kSonic2OnePlayerStart.size(); ++row)
    table.emplace(300 + static_cast<int>(row), std::to_string(kSonic2OnePlayerStart[row]));
  for (std::size_t row = 0; row < kSonic2TwoPlayerStart.size(); ++row)
    table.emplace(400 + static_cast<int>(row), std::to_string(kSonic2TwoPlayerStart[row]));
  for (std::size_t code = 0; code < kSonic2IconCodes.size(); ++code)
    table.emplace(1000 + static_cast<int>(code), kSonic2IconCodes[code]);
  AddLevelOrder(table, kSonic2BetaLevelOrder, 1300, 1400, true);
}

void AddThirdGame(Table& table) {
  for (std::size_t stage = 0; stage < kSonic3StageStarts.size(); ++stage) {
    const StageStart& start = kSonic3StageStarts[stage];
    table.emplace(600 + static_cast<int>(stage), std::to_string(start.cell) + "|" + start.facing);
  }
  for (std::size_t stage = 0; stage < kSonic3StageOffsets.size(); ++stage)
    table.emplace(900 + static_cast<int>(stage), HexText(kSonic3StageOffsets[stage]));
}

void AddAboutAnimation(Table& table) {
  // Id 200 holds the frame count, so a reader knows how many ids from 201 on are frames, each
  // stored as "picture|hundredths".
  table.emplace(200, std::to_string(kAboutAnimation.size()));
  for (std::size_t frame = 0; frame < kAboutAnimation.size(); ++frame) {
    table.emplace(201 + static_cast<int>(frame),
                  std::to_string(kAboutAnimation[frame].picture) + "|" +
                      std::to_string(kAboutAnimation[frame].hundredths));
  }
}

Table BuildTable() {
  Table table;
  AddCatalog(table);
  AddLevelOrder(table, kSonic1LevelOrder, 1200, 1100, false);
  AddSecondGame(table);
  AddThirdGame(table);
  AddAboutAnimation(table);
  return table;
}

}  // namespace

const std::string& LoadResString(int id) {
  // Built once, on the first call; an unknown id gets a reference to one static empty string, so
  // every returned reference stays valid for the program's lifetime.
  static const Table table = BuildTable();
  static const std::string empty;
  const auto it = table.find(id);
  return it == table.end() ? empty : it->second;
}

}  // namespace zelvane
