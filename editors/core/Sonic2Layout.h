#pragma once
// The second game's editor (frmS2): two-player texts, level playlists, cheat codes, level icons
// and the copyright date.

#include "fields/EditorLayout.h"

#include <array>
#include <string_view>

namespace zelvane {

/// The icon pictures' keys in the image list's order, which is also every icon list's order.
inline constexpr std::array<std::string_view, 14> kSonic2IconKeys = {
    "EHZ", "CPZ", "ARZ", "CNZ", "HTZ", "MCZ", "OOZ", "MZ", "SCZ", "WFZ", "DEZ", "SS", "ST", "HPZ"};

/// The fields of frmS2 in load order: txtLevelSelect(0-12), cbo1PZones(0-11), cbo2PZones(0-2),
/// cboCheat(0-11), cboLevelIcons(0-12), txtCopyrightDate.
std::shared_ptr<const EditorLayout> Sonic2Layout();

/// What frmS2's controls show before the first load.
EditorValues Sonic2InitialValues();

}  // namespace zelvane
