#pragma once
// Laying an IPS patch's records on a ROM a piece at a time, for a patch held whole: each piece of
// the ROM is read into a buffer that stays in the processor's cache, the records that meet it are
// laid on it in patch order, and it is written out.

#include "common/ByteStreams.h"
#include "common/Files.h"
#include "common/Status.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zelvane {

/// One record of a surveyed patch; its data, unless it is a run, lies at `data` in the patch.
struct PlacedRecord {
  std::uint32_t offset = 0;
  std::uint32_t data = 0;
  std::uint16_t length = 0;
  bool run = false;
  std::uint8_t fill = 0;
};

/// Writes `size` bytes: the ROM (zeros past its end) with every record laid on it, later records
/// winning where they overlap.
Status WriteRecordsInPieces(InputFile& rom, std::span<const std::uint8_t> patch,
                            const std::vector<PlacedRecord>& records, std::uint64_t size,
                            ByteSink& output);

}  // namespace zelvane
