#pragma once
// The Sonic & Knuckles editor's own texts, in one place. Qt labels show "&" as it is, so the
// doubled ampersands of the window's captions appear here single; in the tab and button captions
// an "&" marks the letter Alt takes to them.

namespace zelvane::frmSKTexts {

inline constexpr const char* kCleanerTab = "Lock-&On ROM Cleaner";
inline constexpr const char* kCleanerTabTip =
    "Click here to clean the ROM to enable the lock-on feature.";
inline constexpr const char* kLevelSelectTab = "&Level Select Editing";
inline constexpr const char* kPlaylistTab = "Level &Playlist";
inline constexpr const char* kKnucklesIs = "This Sonic & Knuckles ROM is:";
inline constexpr const char* kCombinedIs = "This Sonic 3 & Knuckles ROM is:";
inline constexpr const char* kCleanButton = "Click here to &clean the ROM.";
inline constexpr const char* kClean = "CLEAN";
inline constexpr const char* kDirty = "DIRTY";
inline constexpr const char* kCleaned = "CLEANED";
inline constexpr const char* kCleaningTitle = "ROM Cleaning";
inline constexpr const char* kCleaningQuestion =
    "Note: The ROM cleaning procedure immediately saves\nthe changes to the ROM. Do you want to "
    "proceed?";
inline constexpr const char* kCleaning = "Cleaning Sonic & Knuckles ROM...";
inline constexpr const char* kCleanedStatus = "The Sonic & Knuckles ROM has been cleaned.";
inline constexpr const char* kCleanFailed = "The ROM could not be cleaned.\n";
inline constexpr const char* kZonesFrame = "1P Zones";
inline constexpr const char* kLevelSelectLabel = "Level Select Text:";
inline constexpr const char* kThreeKey = "Three";

struct ZoneRow {
  const char* label;
  int firstList;
  int lists;
};
inline constexpr ZoneRow kZoneRows[] = {
    {"Angel Island:", 0, 2},
    {"Hydrocity:", 2, 2},
    {"Marble Garden:", 4, 2},
    {"Carnival Night:", 6, 2},
    {"Icecap:", 8, 2},
    {"Launch Base:", 10, 2},
    {"Mushroom Hill:", 12, 2},
    {"Flying Battery:", 14, 2},
    {"Sandopolis:", 16, 2},
    {"Lava Reef:", 18, 1},
    {"Lava Reef Act 2 / Hidden Palace:", 19, 1},
    {"Sky Sanctuary:", 20, 1},
    {"Death Egg:", 21, 2},
    {"Doomsday:", 23, 1},
};

}  // namespace zelvane::frmSKTexts
