#include "editors/core/Sonic1Layout.h"

#include "common/StringTable.h"
#include "fields/FieldCodecs.h"
#include "fields/TextCodecs.h"

#include <charconv>

namespace zelvane {
namespace {

constexpr std::uint64_t kTextBase = 0x35A2;
constexpr std::size_t kTextWidth = 24;
constexpr int kTextRows = 21;
constexpr std::uint64_t kLevelOrderBase = 0x337A;
constexpr int kLevelLists = 20;
constexpr std::uint64_t kShowTitleCards = 0x3910;
constexpr std::uint64_t kClearTitleCards = 0x3914;

std::string Indexed(const char* control, int index) {
  return std::string(control) + "(" + std::to_string(index) + ")";
}

// The string table's text as a whole number, or -1.
int TableNumber(int id) {
  const std::string& text = LoadResString(id);
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

ListBinding LevelOrderBinding() {
  ListBinding binding;
  binding.items = {"GHZ1", "GHZ2", "GHZ3", "MZ1",  "MZ2",  "MZ3",  "SYZ1", "SYZ2", "SYZ3", "LZ1",
                   "LZ2",  "LZ3",  "SLZ1", "SLZ2", "SLZ3", "SBZ1", "SBZ2", "SBZ3", "FZ",   "SS"};
  binding.toBytes = [](int position) {
    const std::string& digits = LoadResString(1200 + position);
    return Bytes{static_cast<std::uint8_t>(digits.front() - '0'),
                 static_cast<std::uint8_t>(digits.back() - '0')};
  };
  // The id 1100 + 10 x zone + act also matches pairs no entry stands for (zone 0, act 13 lands
  // on zone 1, act 3): a position counts only when its own bytes are the ones read.
  binding.toPosition = [toBytes = binding.toBytes](const Bytes& bytes) {
    const int position = TableNumber(1100 + 10 * bytes[0] + bytes[1]);
    return position >= 0 && toBytes(position) == bytes ? position : -1;
  };
  return binding;
}

// Hiding the title cards leaves nothing to clear: the second box is checked and disabled.
void TitleCardRule(EditorValues& values, std::size_t index, std::size_t show, std::size_t clear) {
  if (index != show) return;
  if (values.Value(show).number == 0) {
    values.SetValue(clear, {.number = 1});
    values.SetEnabled(clear, false);
  } else {
    values.SetEnabled(clear, true);
  }
}

}  // namespace

std::shared_ptr<const EditorLayout> Sonic1Layout() {
  static const std::shared_ptr<const EditorLayout> layout = [] {
    auto s1 = std::make_shared<EditorLayout>();
    s1->window = "frmS1";
    const auto text = MakeTextCodec(TextMap::Level1, kTextWidth);
    for (int row = 0; row < kTextRows; ++row) {
      s1->fields.push_back({Indexed("txtLevelSelect", row), kTextBase + kTextWidth * row,
                            kTextWidth, text, RowLabel("Level select text", row)});
    }
    const auto list = MakeListCodec(LevelOrderBinding());
    for (int entry = 0; entry < kLevelLists; ++entry) {
      s1->fields.push_back({Indexed("cboLevelSelect", entry), kLevelOrderBase + 2 * entry, 2, list,
                            RowLabel("Level select level", entry)});
    }
    const std::size_t show = s1->fields.size();
    s1->fields.push_back({"chkShowTitleCards", kShowTitleCards, 1,
                          MakeCheckCodec([](std::uint8_t b) { return b == 0x11; }, 0x11, 0x10),
                          "Show Title Cards"});
    const std::size_t clear = s1->fields.size();
    s1->fields.push_back({"chkClearTitleCards", kClearTitleCards, 1,
                          MakeCheckCodec([](std::uint8_t b) { return b != 0xD1; }, 0xD0, 0xD1),
                          "Clear Title Cards after a few seconds"});
    s1->patches.push_back({0x338, {0x60, 0x04}});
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
    if (kind == ControlKind::List) values.SetValue(i, {.number = -1});
    if (kind == ControlKind::CheckBox) values.SetValue(i, {.number = 1});
  }
  values.SetValue(kTextRows - 1, {.text = PadText("Sound Select", kTextWidth)});
  return values;
}

}  // namespace zelvane
