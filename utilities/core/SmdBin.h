#pragma once
// Conversion between plain binary ROM images and the interleaved SMD copier format: a 512-byte
// header, then 16 KiB blocks holding the odd bytes of the plain block first, then the even ones.

#include "common/ByteStreams.h"
#include "utilities/core/Progress.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace zelvane {

inline constexpr std::size_t kSmdHeaderSize = 512;
inline constexpr std::size_t kSmdBlockSize = 16384;
/// Header byte 0 holds the block count minus one.
inline constexpr std::uint64_t kSmdMaxBlocks = 256;

/// `plain` and `stored` are one block each.
void InterleaveBlock(std::span<const std::uint8_t> plain, std::span<std::uint8_t> stored);
void DeinterleaveBlock(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain);
Bytes MakeSmdHeader(std::uint64_t blocks);

/// The blocks of an SMD file of `size` bytes, or nothing when the size does not fit the format.
std::optional<std::uint64_t> SmdBlockCount(std::uint64_t size);

/// The conversions between two streams, reporting "Reading ..." onwards; no closing report.
Status TranscodeSmdToBin(ByteSource& smd, ByteSink& bin, ProgressReporter& progress);
Status TranscodeBinToSmd(ByteSource& bin, ByteSink& smd, ProgressReporter& progress);

/// The file tools. A target that is the source is refused; a failure leaves no target behind.
Status ConvertSmdToBin(const std::string& smdPath, const std::string& binPath,
                       ProgressReporter& progress);
Status ConvertBinToSmd(const std::string& binPath, const std::string& smdPath,
                       ProgressReporter& progress);

}  // namespace zelvane
