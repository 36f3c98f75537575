#pragma once
// RetroArch's compressed savestate wrapper: "#RZIPv", a version byte 1 and "#", the chunk size
// (32-bit little-endian), the whole uncompressed size (64-bit little-endian), then chunks of a
// 32-bit little-endian length and zlib data, each inflating to one chunk.

#include "common/Status.h"

#include <cstdint>
#include <span>

namespace zelvane {

/// No savestate of these consoles comes near this; a larger declared size is refused before
/// anything is allocated.
inline constexpr std::uint64_t kMaxStateBytes = 16u << 20;

/// The file starts with the wrapper's eight-byte signature.
bool IsRzip(std::span<const std::uint8_t> file);

/// The bytes the wrapper holds, and its chunk size for writing them back.
Status InflateRzip(std::span<const std::uint8_t> file, Bytes& content, std::uint32_t& chunkSize);

/// `content` wrapped again, compressed in chunks of `chunkSize`.
Status DeflateRzip(std::span<const std::uint8_t> content, std::uint32_t chunkSize, Bytes& file);

}  // namespace zelvane
