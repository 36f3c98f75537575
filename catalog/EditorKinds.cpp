/*
 * Holds two fixed constexpr tables, one for ROM editors and one for savestate editors, shown as
 * spans and searched by code or marker. Each lookup is a linear find over its table. A miss gives
 * null, and a duplicated key would resolve to its first row. Several codes share one kind but keep
 * their own captions.
 */
#include "catalog/EditorKinds.h"

#include <algorithm>
#include <array>

namespace zelvane {
namespace {

// "\xDF" is the Latin-1 sharp s.
constexpr std::array<RomEditorKind, 8> kRomEditors = {{
    {"S1", "frmS1", "Sonic 1 ROM Hacking - ", false, "1", ""},
    {"S1BH", "frmS1",
     "Sonic 1 \xDF"
     "ETA HOAX ROM Hacking - ",
     false, "", ""},
    {"S2", "frmS2", "Sonic 2 ROM Hacking - ", false, "2", ""},
    {"S2v1.54", "frmS2Beta", "Sonic 2 v1.54 ROM Hacking - ", false, "2", "v1.54"},
    {"S3", "frmS3", "Sonic 3 ROM Hacking - ", false, "3", ""},
    {"S3BH", "frmS3",
     "Sonic 3 \xDF"
     "ETA HOAX ROM Hacking - ",
     false, "", ""},
    {"SK", "frmSK", "Sonic K ROM Hacking - ", false, "&K", ""},
    {"S3K", "frmSK", "Sonic 3K ROM Hacking - ", true, "3K", ""},
}};

// Keyed by the four-character marker, which the lookups compare exactly, case included.
constexpr std::array<SavestateEditorKind, 2> kSavestateEditors = {{
    {"init", "frmS123Save", "Sonic 1/2/3 Savestate Hacking - "},
    {"SM&K", "frmSKSave", "Sonic K Savestate Hacking - "},
}};

}  // namespace

std::span<const RomEditorKind> RomEditorKinds() {
  return kRomEditors;
}

std::span<const SavestateEditorKind> SavestateEditorKinds() {
  return kSavestateEditors;
}

const RomEditorKind* RomEditorKindFor(std::string_view code) {
  const auto* row = std::ranges::find(kRomEditors, code, &RomEditorKind::code);
  return row == kRomEditors.end() ? nullptr : row;
}

const SavestateEditorKind* SavestateEditorKindFor(std::string_view marker) {
  const auto* row = std::ranges::find(kSavestateEditors, marker, &SavestateEditorKind::marker);
  return row == kSavestateEditors.end() ? nullptr : row;
}

// Views the raw bytes as characters without copying. A span of any length other than four cannot
// equal a four-character marker here.
const SavestateEditorKind* SavestateEditorKindFor(std::span<const std::uint8_t> marker) {
  return SavestateEditorKindFor(
      std::string_view(reinterpret_cast<const char*>(marker.data()), marker.size()));
}

}  // namespace zelvane
