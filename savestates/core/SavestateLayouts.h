#pragma once
// The two savestate editors described as data, once for each savestate layout: the twelve values
// of frmS123Save and the special stage layout of frmSKSave. Windows and zelvane-cli share them;
// another emulator's state is opened through SavestateStoreOpener.

#include "fields/EditorDescription.h"
#include "savestates/core/SavestatePlaces.h"

#include <array>
#include <optional>
#include <string_view>

namespace zelvane {

/// One of frmS123Save's values: its label and its place reference.
struct MiscItem {
  std::string_view label;
  std::string_view place;
};

/// frmS123Save's items 0 to 11 in load order; item i is the field "vscMisc(i)", and a failure to
/// read or write it is named by its label without the colon.
inline constexpr std::array<MiscItem, 12> kMiscItems = {{
    {"Maximum Speed:", "11BD8|I"},
    {"Acceleration:", "11BDA|I"},
    {"Slow Down:", "11BDC|I"},
    {"Level:", "12288|B"},
    {"Act:", "12289|B"},
    {"Lives:", "1228A|B"},
    {"Continues:", "12290|B"},
    {"Rings:", "12299|I"},
    {"Clock (Minutes):", "1229B|B"},
    {"Clock (Seconds):", "1229C|B"},
    {"Clock (1/100 Sec):", "1229D|B"},
    {"Emeralds:", "122CF|B"},
}};

/// frmSKSave's special stage layout: 1024 bytes at RAM offset 0xF100, the field "picBonusRound".
inline constexpr std::uint64_t kKnucklesGridPlace = 0x11578;

/// frmS123Save's fields at the file offsets of `layout`; a load or save goes on past an item it
/// cannot read or write.
std::shared_ptr<const EditorLayout> S123SaveLayout(SavestateLayout layout);
/// Every item shows 0 before the first load.
EditorValues S123SaveInitialValues();

std::shared_ptr<const EditorLayout> SKSaveLayout(SavestateLayout layout);
/// The grid is empty (no cells) before the first load.
EditorValues SKSaveInitialValues();

/// The editor of savestate editor kind `kind` ("frmS123Save", "frmSKSave") in `layout`, or nothing
/// for a kind without a layout.
std::optional<EditorDescription> SavestateEditorLayoutFor(std::string_view kind,
                                                          SavestateLayout layout);

}  // namespace zelvane
