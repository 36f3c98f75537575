#pragma once
// The texts of frmSKSave in one place.

namespace zelvane::sksave {

inline constexpr const char* kFrameArray = "fraSonicKSave";
// "E": the stage panel's buttons hold S, P, X, I, C and A.
inline constexpr const char* kTab = "Special Stage &Editing";
inline constexpr const char* kTabKey = "BonusRound";
inline constexpr const char* kTabToolTip = "Click here to edit the bonus stages.";

}  // namespace zelvane::sksave
