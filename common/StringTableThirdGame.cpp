#include "common/StringTableParts.h"

namespace zelvane {

void AddThirdGameTables(StringTableMap& table) {
  // Where each stage starts: "cell|facing", stages 1-7; the secret stage has none.
  static const char* const kStarts[] = {"66|D", "880|L", "33|D", "205|L", "47|U", "35|U", "656|D"};
  for (int stage = 1; stage <= 7; ++stage) table.emplace(599 + stage, kStarts[stage - 1]);
  // The eight layouts, 0x408 bytes apart, as hexadecimal texts.
  static const char* const kLayouts[] = {"6A0E0", "6A4E8", "6A8F0", "6ACF8",
                                         "6B100", "6B508", "6B910", "6BD18"};
  for (int stage = 1; stage <= 8; ++stage) table.emplace(899 + stage, kLayouts[stage - 1]);
}

}  // namespace zelvane
