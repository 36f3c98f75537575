#pragma once
// The level-select page of the first game and of the second game's beta: a column of menu texts
// and a column of lists, each list naming the zone and act that its menu line starts.

#include "editors/core/GameTables.h"
#include "fields/EditorLayout.h"

#include <span>
#include <string>
#include <vector>

namespace zelvane {

struct LevelSelectPage {
  std::uint64_t textBase = 0;
  std::size_t textWidth = 0;
  int textRows = 0;
  std::uint64_t listBase = 0;      // two bytes a list: zone, act
  std::vector<std::string> items;  // what each list offers, in list order
  std::span<const ZoneAct> order;  // list position -> its zone and act; as long as `items`
};

/// Adds "txtLevelSelect(i)" for every text row, then "cboLevelSelect(i)" for every entry of
/// `order`. A pair of bytes that no position stands for shows no item and is written back as read.
void AddLevelSelectFields(EditorLayout& layout, const LevelSelectPage& page);

}  // namespace zelvane
