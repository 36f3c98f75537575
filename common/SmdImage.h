#pragma once
// The interleaved SMD copier form of a ROM image: a 512-byte header, then 16 KiB blocks holding
// the odd bytes of the plain block first, then the even ones. Also how a file is judged to be in
// that form rather than a plain BIN image.

#include "common/Status.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zelvane {

inline constexpr std::size_t kSmdHeaderSize = 512;
inline constexpr std::size_t kSmdBlockSize = 16384;
/// Header byte 0 holds the block count minus one.
inline constexpr std::uint64_t kSmdMaxBlocks = 256;

/// `plain` and `stored` are one block each.
void InterleaveBlock(std::span<const std::uint8_t> plain, std::span<std::uint8_t> stored);
void DeinterleaveBlock(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain);

/// The blocks of an SMD file of `size` bytes, or nothing when the size does not fit the format.
std::optional<std::uint64_t> SmdBlockCount(std::uint64_t size);

/// Where the byte at plain offset `address` lies in an SMD file.
std::uint64_t SmdFileOffset(std::uint64_t address);

enum class RomForm { Bin, Smd };

/// True when a plain image's start holds the console's "SEGA" mark at 0x100.
bool HoldsSegaMark(std::span<const std::uint8_t> image);

/// The form of a file of `size` bytes whose first bytes (up to 512 + 16384) are `start`. A file
/// holding "SEGA" at 0x100 itself is a BIN whatever its length. Otherwise it is an SMD when its
/// header has the copier's mark (bytes 8 and 9 = 0xAA 0xBB) or when its first block,
/// de-interleaved, holds "SEGA" at 0x100. A marked file whose length or block count does not fit is
/// refused.
Status JudgeRomForm(std::span<const std::uint8_t> start, std::uint64_t size, RomForm& form);

}  // namespace zelvane
