#pragma once
// The texts of frmSKSave in one place.

namespace zelvane::sksave {

inline constexpr const char* kFrameArray = "fraSonicKSave";
inline constexpr const char* kTab = "Special Stage Editing";
inline constexpr const char* kTabKey = "BonusRound";
inline constexpr const char* kTabToolTip = "Click here to edit the bonus stages.";

}  // namespace zelvane::sksave
