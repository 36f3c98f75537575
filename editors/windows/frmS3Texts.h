#pragma once
// The third game editor's own texts, in one place. An "&" marks the letter Alt takes to a tab or
// to the list a label names; the stage panel's buttons hold S, P, X, I, C and A.

namespace zelvane::frmS3Texts {

inline constexpr const char* kStageTab = "Special Stage &Editing";
inline constexpr const char* kStageTabTip = "Click here to edit the bonus stages.";
inline constexpr const char* kLevelSelectTab = "&Level Select Editing";
inline constexpr const char* kRounds[] = {"Round 1", "Round 2", "Round 3", "Round 4",
                                          "Round 5", "Round 6", "Round 7", "Round 8 (Secret)"};
inline constexpr const char* kStageLabel = "Special Sta&ge:";
inline constexpr const char* kLevelSelectLabel = "Level Select Text:";
inline constexpr const char* kNotSavedTitle = "Level Not Saved";
inline constexpr const char* kNotSavedExiting =
    "The current level has not been saved. Save the level before exiting?";
inline constexpr const char* kNotSavedContinuing =
    "The current level has not been saved. Save the level before continuing?";

}  // namespace zelvane::frmS3Texts
