#pragma once
// Making an IPS patch from an original and a modified ROM: the smallest set of plain and
// run-length records that turns one into the other, with the cut length after "EOF" when the
// modified ROM is shorter.

#include "common/Status.h"
#include "utilities/core/Progress.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zelvane {

/// The most an IPS patch can address: three offset bytes.
inline constexpr std::uint64_t kIpsMaxFileSize = 0x1000000;

/// One record: `length` bytes of the modified ROM from `offset`, or a run of one repeated byte.
struct IpsRecord {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  bool run = false;
  bool operator==(const IpsRecord&) const = default;
};

/// The records that turn `original` into `modified`, in offset order. None starts at 0x454F46,
/// whose offset bytes would read as "EOF", and none is longer than 0xFFFF bytes.
std::vector<IpsRecord> PlanIpsRecords(std::span<const std::uint8_t> original,
                                      std::span<const std::uint8_t> modified,
                                      ProgressReporter& progress);

/// The whole patch. Both images must be at most 16 MiB.
Status MakeIpsPatch(std::span<const std::uint8_t> original, std::span<const std::uint8_t> modified,
                    Bytes& patch, ProgressReporter& progress);

/// Writes the patch that turns the ROM at `originalPath` into the one at `modifiedPath`. Inputs
/// over 16 MiB and a patch path that is one of the inputs are refused; a failure leaves no patch.
Status CreateIpsPatch(const std::string& originalPath, const std::string& modifiedPath,
                      const std::string& patchPath, ProgressReporter& progress);

}  // namespace zelvane
