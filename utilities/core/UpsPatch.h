#pragma once
// Applying a UPS patch: "UPS1", the source and target sizes, hunks that skip ahead and then XOR
// bytes up to a zero, and the CRC32s of source, target and patch. Every check is made before a
// byte is written.

#include "common/Status.h"
#include "utilities/core/Progress.h"

#include <cstdint>
#include <span>
#include <string>

namespace zelvane {

inline constexpr std::uint8_t kUpsMagic[] = {'U', 'P', 'S', '1'};

/// What a UPS patch says about itself, read from its header and footer.
struct UpsHeader {
  std::uint64_t sourceSize = 0;
  std::uint64_t targetSize = 0;
  std::uint32_t sourceCrc = 0;
  std::uint32_t targetCrc = 0;
  std::uint32_t patchCrc = 0;  // as stored
  std::size_t hunks = 0;       // where the first hunk begins
};

/// "Invalid UPS patch: <why>".
Status UpsInvalid(const std::string& why);

/// True when `start` (the first bytes of a file) begins as a UPS patch does.
bool LooksLikeUps(std::span<const std::uint8_t> start);

/// Reads the header and footer; the patch's own CRC32 is not checked here.
Status ReadUpsHeader(std::span<const std::uint8_t> patch, UpsHeader& header);

/// Applies `patch` to `source` into `target`. With `ignoreChecksums` a source of another size or
/// CRC32 is patched all the same and a target of another CRC32 accepted, both told as status
/// texts; the patch's own CRC32 is always checked. On failure `target` is left empty.
Status ApplyUpsImage(std::span<const std::uint8_t> patch, std::span<const std::uint8_t> source,
                     Bytes& target, bool ignoreChecksums, ProgressReporter& progress);

}  // namespace zelvane
