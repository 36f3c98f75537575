#pragma once
// What the commands that write a ROM share about patching and the header checksum.

#include "common/Status.h"
#include "utilities/core/PatchApply.h"

#include <string>

namespace zelvane::cli {

/// The help of --fix-checksum.
extern const char* const kFixChecksumHelp;

/// One patch of `kind` applied as `patch` applies it; other kinds are refused.
Status ApplyOnePatch(PatchKind kind, const std::string& rom, const std::string& patch,
                     const std::string& output, bool ignoreChecksums, bool fixChecksum,
                     ProgressReporter& progress);

}  // namespace zelvane::cli
