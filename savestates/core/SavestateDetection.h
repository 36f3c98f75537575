#pragma once
// Telling a savestate's layout from the file when nobody chose it: by its first bytes, by its
// name's extension, or by where its game marker lies.

#include "savestates/core/SavestatePlaces.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvane {

/// "GST": Genecyst; BlastEm's, Genesis Plus GX's or RetroArch's signature: another emulator's.
std::optional<SavestateLayout> LayoutFromSignature(const std::string& path);

/// ".gs0"-".gs9": Genecyst; ".ks0"-".ks9": KGen (any case).
std::optional<SavestateLayout> LayoutFromExtension(const std::string& path);

/// Those of Genecyst and KGen whose marker offset holds a known game marker.
std::vector<SavestateLayout> LayoutsWithMarker(const std::string& path);

}  // namespace zelvane
