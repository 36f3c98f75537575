/*
 * Adds a level-select page's fields to an editor layout. First come fixed-width texts packed back
 * to back, then one two-byte list per entry of the page's zone/act order. The list codec maps the
 * zone and act bytes read from the ROM to their position in that order, and back again.
 */
#include "editors/core/LevelSelectFields.h"

#include "fields/FieldCodecs.h"
#include "fields/TextCodecs.h"

#include <algorithm>

namespace zelvane {
namespace {

ListBinding ZoneActBinding(const LevelSelectPage& page) {
  ListBinding binding;
  binding.items = page.items;
  // A read of the wrong length, or a pair missing from the order, gives -1. With kSonic1LevelOrder
  // as the order, the bytes 01 03 find position 17.
  binding.toPosition = [order = page.order](const Bytes& bytes) {
    if (bytes.size() != 2) return -1;
    const auto found = std::ranges::find(order, ZoneAct{bytes[0], bytes[1]});
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
  };
  binding.toBytes = [order = page.order](int position) {
    // A position outside the order writes no bytes.
    if (position < 0 || position >= static_cast<int>(order.size())) return Bytes{};
    const ZoneAct& pair = order[static_cast<std::size_t>(position)];
    return Bytes{pair.zone, pair.act};
  };
  return binding;
}

}  // namespace

void AddLevelSelectFields(EditorLayout& layout, const LevelSelectPage& page) {
  const auto text = MakeTextCodec(TextMap::Level1, page.textWidth);
  for (int row = 0; row < page.textRows; ++row) {
    // Text row r starts at textBase + textWidth x r, with no gap between texts. For example, with
    // width 12, row 2 starts 24 bytes in.
    layout.fields.push_back({ElementName("txtLevelSelect", row),
                             page.textBase + page.textWidth * static_cast<std::uint64_t>(row),
                             page.textWidth, text});
  }
  const auto list = MakeListCodec(ZoneActBinding(page));
  for (std::size_t entry = 0; entry < page.order.size(); ++entry) {
    layout.fields.push_back({ElementName("cboLevelSelect", static_cast<int>(entry)),
                             page.listBase + 2 * entry, 2, list});
  }
}

}  // namespace zelvane
