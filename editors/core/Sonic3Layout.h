#pragma once
// The third game's editor (frmS3): the eight special stage layouts and the fifteen level-select
// texts. On a combined image the third game follows the 2 MB Sonic & Knuckles image, so every
// offset moves up by the section base.

#include "fields/EditorLayout.h"

#include <optional>

namespace zelvane {

inline constexpr std::uint64_t kSonic3PlainBase = 0;
inline constexpr std::uint64_t kSonic3CombinedBase = 0x200000;
inline constexpr int kSonic3Stages = 8;
inline constexpr int kSonic3LevelTexts = 15;

/// The fields of frmS3 in load order: picBonusRound(1-8), txtLevelSelect(0-14), each at
/// `base` plus its offset.
std::shared_ptr<const EditorLayout> Sonic3Layout(std::uint64_t base = kSonic3PlainBase);

/// What frmS3's controls show before the first load: blank grids, the zone names.
EditorValues Sonic3InitialValues();

/// The index of stage `stage`'s (1-8) layout field.
[[nodiscard]] std::size_t Sonic3StageField(int stage);

/// Stage `stage`'s layout offset from the section base, or nothing when the table lacks it.
[[nodiscard]] std::optional<std::uint64_t> Sonic3StageOffset(int stage);

/// Where the player starts a stage and which way they face ('U', 'D', 'L' or 'R').
struct SphereStart {
  int cell = 0;
  char facing = 'D';
};
/// The start of stage `stage`; nothing for the secret stage 8 or a damaged table entry.
[[nodiscard]] std::optional<SphereStart> Sonic3StageStart(int stage);

}  // namespace zelvane
