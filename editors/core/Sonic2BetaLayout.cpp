#include "editors/core/Sonic2BetaLayout.h"

#include "common/StringTable.h"
#include "fields/FieldCodecs.h"

#include <charconv>

namespace zelvane {
namespace {

constexpr std::uint64_t kTextBase = 0x3D7C;
constexpr std::size_t kTextWidth = 27;
constexpr int kTextRows = 27;
constexpr std::uint64_t kLevelOrderBase = 0x3AD4;
constexpr int kLevelLists = 25;

std::string Indexed(const char* control, int index) {
  return std::string(control) + "(" + std::to_string(index) + ")";
}

// `text` as a whole number in `base`, or -1.
int Number(std::string_view text, int base) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : -1;
}

// The zone and act bytes of list position `position`, from its "zone|act" text.
Bytes ZoneActOf(int position) {
  const std::string& text = LoadResString(1300 + position);
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos) return {};
  const int zone = Number(std::string_view(text).substr(0, bar), 16);
  const int act = Number(std::string_view(text).substr(bar + 1), 16);
  if (zone < 0 || act < 0) return {};
  return {static_cast<std::uint8_t>(zone), static_cast<std::uint8_t>(act)};
}

ListBinding LevelOrderBinding() {
  ListBinding binding;
  binding.items = {"GHZ0", "GHZ1", "WZ0",  "WZ1",   "MZ0",   "MZ1",  "MZ2",  "HTZ0", "HTZ1",
                   "HPZ0", "HPZ1", "OOZ0", "OOZ1",  "DHZ0",  "DHZ1", "CNZ0", "CNZ1", "CPZ0",
                   "CPZ1", "GCZ0", "GCZ1", "NGHZ0", "NGHZ1", "DEZ0", "DEZ1"};
  // The id 1400 + 10 x zone + act also comes out of pairs the table never meant (zone 1, act 10
  // lands on zone 2, act 0): only a position whose own bytes are these counts.
  binding.toPosition = [](const Bytes& bytes) {
    const int position = Number(LoadResString(1400 + 10 * bytes[0] + bytes[1]), 10);
    return position >= 0 && ZoneActOf(position) == bytes ? position : -1;
  };
  binding.toBytes = [](int position) { return ZoneActOf(position); };
  return binding;
}

}  // namespace

std::shared_ptr<const EditorLayout> Sonic2BetaLayout() {
  static const std::shared_ptr<const EditorLayout> layout = [] {
    auto beta = std::make_shared<EditorLayout>();
    beta->window = "frmS2Beta";
    const auto text = MakeTextCodec(TextMap::Level1, kTextWidth);
    for (int row = 0; row < kTextRows; ++row) {
      beta->fields.push_back({Indexed("txtLevelSelect", row), kTextBase + kTextWidth * row,
                              kTextWidth, text, RowLabel("Level select text", row)});
    }
    const auto list = MakeListCodec(LevelOrderBinding());
    for (int entry = 0; entry < kLevelLists; ++entry) {
      beta->fields.push_back({Indexed("cboLevelSelect", entry), kLevelOrderBase + 2 * entry, 2,
                              list, RowLabel("Level select level", entry)});
    }
    return beta;
  }();
  return layout;
}

EditorValues Sonic2BetaInitialValues() {
  const auto layout = Sonic2BetaLayout();
  EditorValues values(layout->fields.size());
  for (std::size_t i = kTextRows; i < layout->fields.size(); ++i)
    values.SetValue(i, {.number = -1});
  return values;
}

}  // namespace zelvane
