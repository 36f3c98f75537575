#pragma once
// What making an IPS or a BPS patch from two ROM files shares: both ROMs read whole (each size
// checked first), the patch made in memory, and written through a temporary file.

#include "common/Status.h"
#include "utilities/core/Progress.h"

#include <cstdint>
#include <span>
#include <string>

namespace zelvane {

struct PatchFormat {
  const char* name;  // "IPS", "BPS": in the status texts
  /// Refuses an image larger than the format can address.
  Status (*refuseSize)(std::uint64_t size, const std::string& what);
  Status (*make)(std::span<const std::uint8_t> original, std::span<const std::uint8_t> modified,
                 Bytes& patch, ProgressReporter& progress);
};

/// Writes the patch that turns the ROM at `originalPath` into the one at `modifiedPath`; the patch
/// may be neither of them. Ends as every tool does (progress back at 0, the closing text).
Status CreatePatchFile(const PatchFormat& format, const std::string& originalPath,
                       const std::string& modifiedPath, const std::string& patchPath,
                       ProgressReporter& progress);

}  // namespace zelvane
