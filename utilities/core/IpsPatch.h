#pragma once
// Applying an IPS patch: "PATCH", records of a 3-byte offset, a 2-byte length and the data (or, for
// length 0, a 2-byte run count and one fill byte), "EOF", and optionally a 3-byte length to which
// the result is cut. A patch without its "EOF" is refused: it was most likely cut short.

#include "common/ByteStreams.h"
#include "common/Status.h"
#include "utilities/core/ImageBytes.h"
#include "utilities/core/Progress.h"

#include <span>
#include <string>

namespace zelvane {

/// Applies `patch` to `image` in memory. Records past the image's end lengthen it (zero-filled
/// between). A malformed patch leaves `image` as it was.
Status PatchImage(std::span<const std::uint8_t> patch, Bytes& image, ProgressReporter& progress);

/// The same, reading the patch piece by piece whatever its size and patching `image` where it
/// lies. A malformed patch leaves `image` as it was; one that cannot be read a second time
/// through may leave it part-patched.
Status PatchImage(ByteSource& patch, ImageBytes& image, ProgressReporter& progress);

/// Writes the patched copy of `romPath` to `outputPath`, streaming the ROM and reading the patch
/// piece by piece, whatever its size; the ROM is never changed. An output that is the ROM or the
/// patch is refused; a failure leaves no output behind.
Status ApplyIpsPatch(const std::string& romPath, const std::string& patchPath,
                     const std::string& outputPath, ProgressReporter& progress);

}  // namespace zelvane
