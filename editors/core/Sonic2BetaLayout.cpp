/*
 * Builds the frmS2Beta layout once from the level-select page alone: 27 text rows of 27
 * characters, then one list per entry of `kSonic2BetaLevelOrder`. The 25 items name what each list
 * offers. The initial values leave the texts at their defaults and clear every list.
 */
#include "editors/core/Sonic2BetaLayout.h"

#include "editors/core/LevelSelectFields.h"

namespace zelvane {
namespace {

constexpr int kTextRows = 27;

LevelSelectPage LevelSelect() {
  // The text width is the literal 27, the same value as the row count.
  return {0x3D7C,
          27,
          kTextRows,
          0x3AD4,
          {"GHZ0", "GHZ1", "WZ0",  "WZ1",   "MZ0",   "MZ1",  "MZ2",  "HTZ0", "HTZ1",
           "HPZ0", "HPZ1", "OOZ0", "OOZ1",  "DHZ0",  "DHZ1", "CNZ0", "CNZ1", "CPZ0",
           "CPZ1", "GCZ0", "GCZ1", "NGHZ0", "NGHZ1", "DEZ0", "DEZ1"},
          kSonic2BetaLevelOrder};
}

}  // namespace

std::shared_ptr<const EditorLayout> Sonic2BetaLayout() {
  static const std::shared_ptr<const EditorLayout> layout = [] {
    auto beta = std::make_shared<EditorLayout>();
    beta->window = "frmS2Beta";
    AddLevelSelectFields(*beta, LevelSelect());
    return beta;
  }();
  return layout;
}

EditorValues Sonic2BetaInitialValues() {
  const auto layout = Sonic2BetaLayout();
  EditorValues values(layout->fields.size());
  // Starting at kTextRows skips the 27 text fields. Every field from there on is a list, so each
  // is set to -1, meaning no item is chosen.
  for (std::size_t i = kTextRows; i < layout->fields.size(); ++i)
    values.SetValue(i, {.number = -1});
  return values;
}

}  // namespace zelvane
