// Any bytes as a BPS patch over a small ROM: malformed patches must fail cleanly, never crash. The
// first byte chooses whether the patch's own CRC32 is made right (so that the actions are reached
// rather than refused at once) and whether the ROM's and target's checksums are ignored. A patch
// that applies must give what the format's plain reading, one byte at a time, gives.
#include "utilities/core/BpsFormat.h"
#include "utilities/core/BpsPatch.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using zelvane::Bytes;

// The actions read as the format describes them, with a source and a target of their own.
std::optional<Bytes> PlainReading(const Bytes& patch, const Bytes& source) {
  std::size_t at = 4;
  const std::size_t end = patch.size() - 12;
  const auto number = [&]() -> std::optional<std::uint64_t> {
    std::size_t used = 0;
    const auto value = zelvane::ReadBpsNumber(std::span(patch).subspan(at, end - at), used);
    at += used;
    return value;
  };
  const auto sourceSize = number();
  const auto targetSize = number();
  const auto metadata = number();
  if (!sourceSize || !targetSize || !metadata || *metadata > end - at) return std::nullopt;
  at += *metadata;
  Bytes target;
  std::int64_t sourceRelative = 0;
  std::int64_t targetRelative = 0;
  while (at < end) {
    const auto action = number();
    if (!action) return std::nullopt;
    const std::uint64_t length = (*action >> 2) + 1;
    if (length > 1 << 20) return std::nullopt;
    const auto signedMove = [&](std::int64_t& relative) {
      const auto d = number();
      if (!d) return false;
      relative += (*d & 1 ? -1 : 1) * static_cast<std::int64_t>(*d >> 1);
      return true;
    };
    for (std::uint64_t i = 0; i < length; ++i) {
      const std::size_t here = target.size();
      switch (*action & 3) {
        case 0:
          if (here >= source.size()) return std::nullopt;
          target.push_back(source[here]);
          break;
        case 1:
          if (at >= end) return std::nullopt;
          target.push_back(patch[at++]);
          break;
        case 2:
          if (i == 0 && !signedMove(sourceRelative)) return std::nullopt;
          if (sourceRelative < 0 || sourceRelative >= static_cast<std::int64_t>(source.size()))
            return std::nullopt;
          target.push_back(source[static_cast<std::size_t>(sourceRelative++)]);
          break;
        default:
          if (i == 0 && !signedMove(targetRelative)) return std::nullopt;
          if (targetRelative < 0 || targetRelative >= static_cast<std::int64_t>(here))
            return std::nullopt;
          target.push_back(target[static_cast<std::size_t>(targetRelative++)]);
      }
    }
  }
  return target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  Bytes patch(data + 1, data + size);
  if ((mode & 1) != 0 && patch.size() >= 4) {
    const std::uint32_t crc = zelvane::Crc32(std::span(patch).first(patch.size() - 4));
    for (int i = 0; i < 4; ++i)
      patch[patch.size() - 4 + i] = static_cast<std::uint8_t>(crc >> 8 * i);
  }
  Bytes source(256);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i);
  zelvane::BpsOptions options;
  options.ignoreChecksums = (mode & 2) != 0;
  options.maxTargetSize = 1 << 20;
  zelvane::MemorySource from(patch);
  zelvane::SilentProgress progress;
  Bytes target;
  const zelvane::Status result = zelvane::ApplyBpsImage(from, source, target, options, progress);
  if (!result.ok()) {
    if (!target.empty()) __builtin_trap();
    return 0;
  }
  if (target.size() > options.maxTargetSize) __builtin_trap();
  if (!options.ignoreChecksums &&
      zelvane::Crc32(target) != zelvane::ReadLittle32(std::span(patch).last(8)))
    __builtin_trap();
  if (PlainReading(patch, source) != target) __builtin_trap();
  return 0;
}
