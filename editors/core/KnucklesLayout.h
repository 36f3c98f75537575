#pragma once
// The Sonic & Knuckles editor (frmSK): seventeen level-select texts and the one-player music
// table, at the same offsets alone or with the third game locked on; and the two bytes the
// lock-on feature depends on, which only the cleaning writes.

#include "fields/EditorLayout.h"

namespace zelvane {

inline constexpr int kKnucklesLevelTexts = 17;
inline constexpr int kKnucklesMusicLists = 24;
inline constexpr std::uint64_t kKnucklesMusicTable = 0x5F82;
inline constexpr std::uint64_t kLockOnFirst = 0x3B5;
inline constexpr std::uint64_t kLockOnSecond = 0x433;

/// The fields of frmSK in load order: txtLevelSelect(0-16), cbo1PZones(0-23).
std::shared_ptr<const EditorLayout> KnucklesLayout();

/// What frmSK's controls show before the first load: empty boxes, nothing chosen in the lists.
EditorValues KnucklesInitialValues();

/// The music table byte (0-25) list `list` (0-23) is bound to.
[[nodiscard]] int KnucklesMusicByte(int list);

/// Whether the image at `path` is clean: 0x02 at 0x3B5 and 0x2C at 0x433.
Status ReadLockOnClean(const std::string& path, bool& clean);

/// Writes the two clean bytes into `path` in place and nothing else; a read-only or too short
/// file is refused untouched.
Status CleanLockOn(const std::string& path);

}  // namespace zelvane
