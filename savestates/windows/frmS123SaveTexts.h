#pragma once
// The texts of frmS123Save in one place; the twelve item labels live with their places in
// savestates/core/SavestateLayouts.h.

namespace zelvane::s123save {

inline constexpr const char* kFrameArray = "fraS123Save";
// An "&" marks the letter Alt takes to the tab or option.
inline constexpr const char* kTab = "&Misc. Values";
inline constexpr const char* kTabKey = "Values";
inline constexpr const char* kTabToolTip = "Click here to edit miscellaneous values.";
inline constexpr const char* kDisplayFrame = "Display Type";
inline constexpr const char* kHexadecimal = "&Hexadecimal";
inline constexpr const char* kDecimal = "&Decimal";

/// The display setting: "0" hexadecimal, "1" decimal; absent means hexadecimal.
inline constexpr const char* kSettingSection = "S123Save";
inline constexpr const char* kSettingKey = "Display";

}  // namespace zelvane::s123save
