#include "editors/core/Sonic2Layout.h"

#include "common/Hex.h"
#include "editors/core/GameTables.h"
#include "fields/FieldCodecs.h"
#include "fields/PairTextCodec.h"

#include <algorithm>
#include <charconv>

namespace zelvane {
namespace {

struct TextField {
  std::uint64_t offset;
  std::size_t width;
};
// The entries are in row order, and each width is the number of characters its text codec handles.
constexpr TextField kTwoPlayerTexts[] = {
    {0x874B, 12}, {0x8758, 12}, {0x8765, 12}, {0x8772, 13}, {0x8780, 11}, {0x878D, 5}, {0x8793, 5},
    {0x8799, 9},  {0x87A3, 9},  {0x87AD, 7},  {0x87B5, 4},  {0x87BA, 3},  {0x87BE, 3}};

constexpr std::uint64_t kOnePlayerPlaylist = 0x3EA0;
constexpr std::uint64_t kTwoPlayerPlaylist = 0x3EB2;
// Entries are zone numbers added to the playlist base, in the order of `kOnePlayerNames`. For
// example, row 1, Chemical Plant, is zone 13, at 0x3EA0 + 13 = 0x3EAD.
constexpr int kOnePlayerZones[] = {0, 13, 15, 12, 7, 11, 10, 4, 16, 6, 14, 8};
constexpr int kTwoPlayerZones[] = {0, 11, 12};
constexpr const char* kOnePlayerNames[] = {"Emerald Hill",  "Chemical Plant", "Aquatic Ruin",
                                           "Casino Night",  "Hill Top",       "Mystic Cave",
                                           "Oil Ocean",     "Metropolis",     "Sky Chase",
                                           "Wing Fortress", "Death Egg",      "Hidden Palace"};
constexpr const char* kTwoPlayerNames[] = {"Emerald Hill", "Mystic Cave", "Casino Night"};
// The Metropolis field therefore spans two bytes, and both are written with the same value.
constexpr int kMetropolis = 4;  // its byte also serves zone 5, the act that follows

// The offsets follow list order. Lists 4 to 7 run downward from 0x97BF to 0x97BC, which matches
// the reversed sound numbers in CheatLabel.
constexpr std::uint64_t kCheatOffsets[] = {0x97B2, 0x97B3, 0x97B4, 0x97B5, 0x97BF, 0x97BE,
                                           0x97BD, 0x97BC, 0x97C0, 0x97C1, 0x97C2, 0x97C3};

constexpr std::uint64_t kIcons = 0x96D8;
struct IconRun {
  int start;
  int count;
};
// Each row covers `count` consecutive icon bytes from `kIcons + start`. For example, row 7
// (Metropolis) covers three bytes from 0x96E6, all written with one code.
constexpr IconRun kIconRuns[] = {{0, 2},  {2, 2},  {4, 2},  {6, 2},  {8, 2},  {10, 2}, {12, 2},
                                 {14, 3}, {17, 1}, {18, 1}, {19, 1}, {20, 1}, {21, 1}};
constexpr int kIconCodes = static_cast<int>(kSonic2IconCodes.size());
constexpr const char* kIconNames[] = {
    "Emerald Hill", "Chemical Plant", "Aquatic Ruin", "Casino Night", "Hill Top",
    "Mystic Cave",  "Oil Ocean",      "Metropolis",   "Sky Chase",    "Wing Fortress",
    "Death Egg",    "Special Stage",  "Sound Test"};

constexpr std::uint64_t kCopyrightDate = 0x3E82;
constexpr std::size_t kCopyrightCharacters = 11;

std::vector<std::string> HexItems() {
  std::vector<std::string> items;
  // There are 128 items, "00" to "7F", so an item's position equals its value.
  for (int value = 0; value < 128; ++value) items.push_back(HexDigits(value, 2));
  return items;
}

// A list of "00" to "7F" over a byte holding 0x80 + the value (playlists) or the value itself
// (cheats); a byte no item fits shows nothing and stays as it was. `width` bytes take the value.
std::shared_ptr<const FieldCodec> ByteListCodec(std::uint8_t base, std::size_t width) {
  ListBinding binding;
  binding.items = HexItems();
  binding.toPosition = [base](const Bytes& bytes) {
    // bytes[0] is promoted to int, so the subtraction cannot wrap. With base 0x80, byte 0x85 gives
    // position 5 ("05"), while byte 0x12 is negative and gives -1. With base 0, byte 0x90 is 144
    // and also gives -1.
    const int position = bytes[0] - base;
    return position >= 0 && position < 128 ? position : -1;
  };
  binding.toBytes = [base, width](int position) {
    // Every one of the `width` bytes gets the same value. For Metropolis, position 5 writes 0x85
    // 0x85. Reading looks only at the first byte.
    return Bytes(width, static_cast<std::uint8_t>(base + position));
  };
  return MakeListCodec(std::move(binding));
}

// The icon code table's key of `code`, or nothing for a code the table does not hold.
std::string_view IconKeyOf(int code) {
  // A code outside the table gets no key, so it cannot match any icon.
  if (code < 0 || code >= kIconCodes) return {};
  return kSonic2IconCodes[static_cast<std::size_t>(code)];
}

std::shared_ptr<const FieldCodec> IconListCodec(int count) {
  ListBinding binding;
  binding.items.assign(kSonic2IconKeys.begin(), kSonic2IconKeys.end());
  binding.toPosition = [](const Bytes& bytes) {
    // The byte is a code. Its key is looked up, then the key's index in `kSonic2IconKeys` becomes
    // the list position. A code out of range, or a key missing from the keys, shows as -1.
    const std::string_view key = IconKeyOf(bytes[0]);
    const auto found = std::find(kSonic2IconKeys.begin(), kSonic2IconKeys.end(), key);
    return key.empty() || found == kSonic2IconKeys.end()
               ? -1
               : static_cast<int>(found - kSonic2IconKeys.begin());
  };
  binding.toBytes = [count](int position) {
    int code = 0;
    // Searches for the first code whose key matches the chosen item. If none matches, code 0 is
    // written.
    for (int c = 0; c < kIconCodes; ++c) {
      if (IconKeyOf(c) == kSonic2IconKeys[static_cast<std::size_t>(position)]) {
        code = c;
        break;
      }
    }
    // Like the playlists, every byte of the run gets the same code.
    return Bytes(static_cast<std::size_t>(count), static_cast<std::uint8_t>(code));
  };
  return MakeListCodec(std::move(binding));
}

void AddTexts(EditorLayout& layout) {
  for (int row = 0; row < 13; ++row) {
    const TextField& text = kTwoPlayerTexts[row];
    layout.fields.push_back({ElementName("txtLevelSelect", row), text.offset, text.width,
                             MakeTextCodec(TextMap::Level2, text.width),
                             RowLabel("Two-player menu text", row)});
  }
}

void AddPlaylists(EditorLayout& layout) {
  // All one-byte playlist fields share this codec, while Metropolis gets its own two-byte one.
  const auto one = ByteListCodec(0x80, 1);
  for (int row = 0; row < 12; ++row) {
    const int zone = kOnePlayerZones[row];
    const bool metropolis = zone == kMetropolis;
    layout.fields.push_back({ElementName("cbo1PZones", row), kOnePlayerPlaylist + zone,
                             metropolis ? 2u : 1u, metropolis ? ByteListCodec(0x80, 2) : one,
                             std::string("1P Zones, ") + kOnePlayerNames[row]});
  }
  for (int row = 0; row < 3; ++row) {
    layout.fields.push_back({ElementName("cbo2PZones", row),
                             kTwoPlayerPlaylist + kTwoPlayerZones[row], 1, one,
                             std::string("2P Zones, ") + kTwoPlayerNames[row]});
  }
}

// Named as the window shows them: the debug cheat's lists run 7, 6, 5, 4, then 8 to 11.
std::string CheatLabel(int list) {
  // Lists 0 to 3 are numbered 1 to 4. After that, lists 4 to 7 become sounds 4 down to 1, and
  // lists 8 to 11 become sounds 5 to 8. For example, list 7, at 0x97BC, is "Debug cheat, sound 1".
  if (list < 4) return "Level Select cheat, sound " + std::to_string(list + 1);
  return "Debug cheat, sound " + std::to_string(list < 8 ? 8 - list : list - 3);
}

void AddCheatsIconsAndDate(EditorLayout& layout) {
  const auto cheat = ByteListCodec(0x00, 1);
  for (int list = 0; list < 12; ++list) {
    layout.fields.push_back(
        {ElementName("cboCheat", list), kCheatOffsets[list], 1, cheat, CheatLabel(list)});
  }
  for (int row = 0; row < 13; ++row) {
    const IconRun& run = kIconRuns[row];
    layout.fields.push_back({ElementName("cboLevelIcons", row), kIcons + run.start,
                             static_cast<std::size_t>(run.count), IconListCodec(run.count),
                             std::string("Level icon, ") + kIconNames[row]});
  }
  // Each of the 11 characters takes two bytes, so the field is 22 bytes wide.
  layout.fields.push_back({"txtCopyrightDate", kCopyrightDate, 2 * kCopyrightCharacters,
                           MakePairTextCodec(kCopyrightCharacters), "Copyright date"});
}

}  // namespace

std::shared_ptr<const EditorLayout> Sonic2Layout() {
  static const std::shared_ptr<const EditorLayout> layout = [] {
    auto s2 = std::make_shared<EditorLayout>();
    s2->window = "frmS2";
    AddTexts(*s2);
    AddPlaylists(*s2);
    AddCheatsIconsAndDate(*s2);
    return s2;
  }();
  return layout;
}

EditorValues Sonic2InitialValues() {
  const auto layout = Sonic2Layout();
  EditorValues values(layout->fields.size());
  // Dereferences Find's result, so every name passed here must exist in the layout.
  const auto set = [&](const std::string& name, std::int64_t position) {
    values.SetValue(*layout->Find(name), {.number = position});
  };
  for (int row = 0; row < 12; ++row)
    set(ElementName("cbo1PZones", row), kSonic2OnePlayerStart[row]);
  for (int row = 0; row < 3; ++row) set(ElementName("cbo2PZones", row), kSonic2TwoPlayerStart[row]);
  // Every cheat list starts at item "00".
  for (int list = 0; list < 12; ++list) set(ElementName("cboCheat", list), 0);
  // Row r starts at key r, so Special Stage shows "SS" and Sound Test shows "ST". No row starts at
  // "HPZ".
  for (int row = 0; row < 13; ++row) set(ElementName("cboLevelIcons", row), row);
  return values;
}

}  // namespace zelvane
