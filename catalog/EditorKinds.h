#pragma once
// Every editor the program has, once: which ROM codes and savestate markers open which window,
// and the caption it gets. The opener, zelvane-cli, the ROM badges and the window registration
// all read this table; the UI side attaches a window to each kind name.

#include <cstdint>
#include <span>
#include <string_view>

namespace zelvane {

struct RomEditorKind {
  std::string_view code;           // ROM type code, "S1"
  std::string_view kind;           // the window, "frmS1"; several codes may share one
  std::string_view captionPrefix;  // Latin-1, "Sonic 1 ROM Hacking - "
  bool combined = false;           // a Sonic & Knuckles image with a second game locked on
  std::string_view badgeMark;      // the ROM badge's mark; empty when the code has no badge
  std::string_view badgeSmall;     // the badge's second, smaller line; may be empty
};

struct SavestateEditorKind {
  std::string_view marker;  // four bytes at the RAM offset 0xFFFC
  std::string_view kind;
  std::string_view captionPrefix;
};

/// Where the game marker lies in a Genecyst and in a KGen savestate.
inline constexpr std::uint64_t kGenecystMarkerOffset = 0x12474;
inline constexpr std::uint64_t kKGenMarkerOffset = 0x12094;

std::span<const RomEditorKind> RomEditorKinds();
std::span<const SavestateEditorKind> SavestateEditorKinds();

/// The row of ROM code `code`, or null when no editor serves it.
const RomEditorKind* RomEditorKindFor(std::string_view code);
/// The row whose marker is exactly `marker` (case matters), or null.
const SavestateEditorKind* SavestateEditorKindFor(std::string_view marker);
const SavestateEditorKind* SavestateEditorKindFor(std::span<const std::uint8_t> marker);

}  // namespace zelvane
