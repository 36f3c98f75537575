#pragma once
// Applying one or several patches, IPS or BPS alike, told apart by their first bytes.

#include "common/Status.h"
#include "utilities/core/Progress.h"

#include <span>
#include <string>
#include <vector>

namespace zelvane {

enum class PatchKind { kUnknown, kIps, kBps };

/// What the first bytes of a file say it is.
PatchKind PatchKindOf(std::span<const std::uint8_t> start);

struct PatchJob {
  std::string rom;
  std::vector<std::string> patches;
  std::string output;
  /// Where two patches set one byte differently, the later one wins.
  bool allowOverlap = false;
  /// BPS patches apply to a ROM other than the one they name.
  bool ignoreChecksums = false;
};

/// Writes the ROM with every patch of `job` applied. One patch is applied as the ips and bps tools
/// do; several are each applied to the original ROM and their changes combined. The output may be
/// none of the inputs; a failure leaves no output behind.
Status ApplyPatches(const PatchJob& job, ProgressReporter& progress);

}  // namespace zelvane
