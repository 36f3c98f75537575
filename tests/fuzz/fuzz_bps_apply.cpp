// Any bytes as a BPS patch over a small ROM: malformed patches must fail cleanly, never crash. The
// first byte chooses whether the patch's own CRC32 is made right (so that the actions are reached
// rather than refused at once) and whether the ROM's and target's checksums are ignored.
#include "utilities/core/BpsFormat.h"
#include "utilities/core/BpsPatch.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  zelvane::Bytes patch(data + 1, data + size);
  if ((mode & 1) != 0 && patch.size() >= 4) {
    const std::uint32_t crc = zelvane::Crc32(std::span(patch).first(patch.size() - 4));
    for (int i = 0; i < 4; ++i)
      patch[patch.size() - 4 + i] = static_cast<std::uint8_t>(crc >> 8 * i);
  }
  zelvane::Bytes source(256);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i);
  zelvane::BpsOptions options;
  options.ignoreChecksums = (mode & 2) != 0;
  options.maxTargetSize = 1 << 20;
  zelvane::MemorySource from(patch);
  zelvane::SilentProgress progress;
  zelvane::Bytes target;
  const zelvane::Status result = zelvane::ApplyBpsImage(from, source, target, options, progress);
  if (!result.ok() && !target.empty()) __builtin_trap();
  if (target.size() > options.maxTargetSize) __builtin_trap();
  if (result.ok() && !options.ignoreChecksums &&
      zelvane::Crc32(target) != zelvane::ReadLittle32(std::span(patch).last(8)))
    __builtin_trap();
  return 0;
}
