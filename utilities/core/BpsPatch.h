#pragma once
// Applying a BPS patch. Every check is made before the output is put in place (before a byte is
// written, for a device): the patch's own CRC32, the source's size and CRC32, every action inside
// the source, the patch and the target, and the target's size and CRC32. A wrong source is the
// commonest mistake and is named as such.

#include "common/ByteStreams.h"
#include "utilities/core/ImageBytes.h"
#include "utilities/core/PatchCombine.h"
#include "utilities/core/Progress.h"

#include <optional>
#include <span>
#include <string>

namespace zelvane {

struct BpsOptions {
  /// Apply to a source whose size or CRC32 differ from what the patch names, and accept the
  /// target whatever its CRC32; the patch's own CRC32 is still checked.
  bool ignoreChecksums = false;
  /// Larger targets are refused before they are made.
  std::uint64_t maxTargetSize = 256ull << 20;
  /// The source's CRC32 when the caller has it already (one ROM under several patches).
  std::optional<std::uint32_t> sourceCrc;
  /// When given, filled with where the target was written otherwise than by reading the source
  /// in place: everywhere else within both lengths the target is the source.
  std::vector<ByteRange>* mayDiffer = nullptr;
};

/// Applies `patch` to `source` into `target`, read piece by piece from the patch. On failure
/// `target` is left empty. With ignoreChecksums, a mismatch is told as a status text.
Status ApplyBpsImage(ByteSource& patch, std::span<const std::uint8_t> source, Bytes& target,
                     const BpsOptions& options, ProgressReporter& progress);
/// The same into a buffer that is not zero-filled first.
Status ApplyBpsImage(ByteSource& patch, std::span<const std::uint8_t> source, ImageBytes& target,
                     const BpsOptions& options, ProgressReporter& progress);

/// True when `start` (the first bytes of a file) begins as a BPS patch does.
bool LooksLikeBps(std::span<const std::uint8_t> start);

/// True when the file at `path` is a regular file that begins as a BPS patch does.
bool IsBpsPatchFile(const std::string& path);

/// Writes the patched copy of `romPath` to `outputPath`; the ROM is never changed. An output that
/// is the ROM or the patch is refused; a failure leaves no output behind.
Status ApplyBpsPatch(const std::string& romPath, const std::string& patchPath,
                     const std::string& outputPath, const BpsOptions& options,
                     ProgressReporter& progress);

}  // namespace zelvane
