#pragma once
// Making a BPS patch from an original and a modified ROM. Bytes still in place are read from the
// original, data found elsewhere in the original or earlier in the modified ROM is copied, runs of
// one byte are copies of the byte before, and only what is new is stored in the patch.

#include "common/Status.h"
#include "utilities/core/Progress.h"

#include <span>
#include <string>

namespace zelvane {

/// The patch that turns `original` into `modified`; both at most 256 MiB.
Status MakeBpsPatch(std::span<const std::uint8_t> original, std::span<const std::uint8_t> modified,
                    Bytes& patch, ProgressReporter& progress);

/// Writes the patch that turns the ROM at `originalPath` into the one at `modifiedPath`. A patch
/// path that is one of the inputs is refused; a failure leaves no patch.
Status CreateBpsPatch(const std::string& originalPath, const std::string& modifiedPath,
                      const std::string& patchPath, ProgressReporter& progress);

}  // namespace zelvane
