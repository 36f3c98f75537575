/*
 * Builds the frmS1 field layout once and hands out the same shared copy on every call. It adds the
 * shared level-select rows first, then two one-byte title-card check boxes, a two-byte patch and
 * an after-change hook. The hook finds the boxes by the field indices captured while they were
 * appended, so fields must not be inserted before them. Sonic1InitialValues sizes its values from
 * this layout and relies on the text rows coming first.
 */
#include "editors/core/Sonic1Layout.h"

#include "editors/core/LevelSelectFields.h"
#include "fields/FieldCodecs.h"
#include "fields/TextCodecs.h"

namespace zelvane {
namespace {

// Each text row takes 24 bytes, and `PadText` below pads to the same width.
constexpr std::size_t kTextWidth = 24;
constexpr int kTextRows = 21;
constexpr std::uint64_t kShowTitleCards = 0x3910;
constexpr std::uint64_t kClearTitleCards = 0x3914;

// The 20 list items must line up one to one with `kSonic1LevelOrder`, which maps each list
// position to its zone and act.
LevelSelectPage LevelSelect() {
  return {0x35A2,
          kTextWidth,
          kTextRows,
          0x337A,
          {"GHZ1", "GHZ2", "GHZ3", "MZ1",  "MZ2",  "MZ3",  "SYZ1", "SYZ2", "SYZ3", "LZ1",
           "LZ2",  "LZ3",  "SLZ1", "SLZ2", "SLZ3", "SBZ1", "SBZ2", "SBZ3", "FZ",   "SS"},
          kSonic1LevelOrder};
}

// Hiding the title cards leaves nothing to clear: the second box is checked and disabled.
void TitleCardRule(EditorValues& values, std::size_t index, std::size_t show, std::size_t clear) {
  // Only a change to the show box runs the rule. Editing the clear box itself never re-enables or
  // re-checks it.
  if (index != show) return;
  // An unchecked show box (0) forces the clear box on and locks it.
  if (values.Value(show).number == 0) {
    values.SetValue(clear, {.number = 1});
    values.SetEnabled(clear, false);
  } else {
    // Re-enabling keeps whatever value the clear box had while it was locked.
    values.SetEnabled(clear, true);
  }
}

}  // namespace

std::shared_ptr<const EditorLayout> Sonic1Layout() {
  // A function-local static, so the lambda runs once even with concurrent first callers.
  static const std::shared_ptr<const EditorLayout> layout = [] {
    auto s1 = std::make_shared<EditorLayout>();
    s1->window = "frmS1";
    AddLevelSelectFields(*s1, LevelSelect());
    // This is the index the next push_back will take. For example, with 21 texts and 20 lists,
    // show is 41 and clear is 42.
    const std::size_t show = s1->fields.size();
    // Reads as checked only when the byte is 0x11; any other byte reads unchecked.
    s1->fields.push_back({"chkShowTitleCards", kShowTitleCards, 1,
                          MakeCheckCodec([](std::uint8_t b) { return b == 0x11; }, 0x11, 0x10)});
    const std::size_t clear = s1->fields.size();
    // The test is the reverse of the show box: every byte except 0xD1 reads as checked.
    s1->fields.push_back({"chkClearTitleCards", kClearTitleCards, 1,
                          MakeCheckCodec([](std::uint8_t b) { return b != 0xD1; }, 0xD0, 0xD1)});
    s1->patches.push_back({0x338, {0x60, 0x04}});
    // The indices are captured by value because the layout outlives this lambda's enclosing scope.
    s1->afterChange = [show, clear](EditorValues& values, std::size_t index) {
      TitleCardRule(values, index, show, clear);
    };
    return s1;
  }();
  return layout;
}

EditorValues Sonic1InitialValues() {
  const auto layout = Sonic1Layout();
  EditorValues values(layout->fields.size());
  for (std::size_t i = 0; i < layout->fields.size(); ++i) {
    const ControlKind kind = layout->fields[i].codec->Kind();
    // -1 selects no list item, so lists start blank.
    if (kind == ControlKind::List) values.SetValue(i, {.number = -1});
    // Both title-card boxes start checked.
    if (kind == ControlKind::CheckBox) values.SetValue(i, {.number = 1});
  }
  // Texts are the first fields, so index 20 is the last text row. It starts as "Sound Select"
  // padded to 24 characters.
  values.SetValue(kTextRows - 1, {.text = PadText("Sound Select", kTextWidth)});
  return values;
}

}  // namespace zelvane
