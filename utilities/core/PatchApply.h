#pragma once
// Applying one or several patches, IPS, BPS or UPS alike, told apart by their first bytes.

#include "common/Status.h"
#include "utilities/core/PatchCombine.h"
#include "utilities/core/Progress.h"

#include <span>
#include <string>
#include <vector>

namespace zelvane {

enum class PatchKind { kUnknown, kIps, kBps, kUps };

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
  /// The header checksum of the output is made to match its contents.
  bool fixChecksum = false;
  /// Refuse a patch of any other kind (the ips, bps and ups commands); kUnknown takes every kind.
  PatchKind only = PatchKind::kUnknown;
};

/// Writes the ROM with every patch of `job` applied. One patch is applied as the ips and bps tools
/// do; several are each applied to the original ROM and their changes combined. The output may be
/// none of the inputs, no patch may be the ROM or named twice; a failure leaves no output behind.
/// Where two patches clash, `clash` (when given) learns which and where, overlaps allowed or not.
Status ApplyPatches(const PatchJob& job, ProgressReporter& progress,
                    std::optional<PatchClash>* clash = nullptr);

}  // namespace zelvane
