/*
 * Converts between plain BIN images and SMD images, streaming 16 KiB blocks through two fixed
 * buffers. TranscodeSmdToBin and TranscodeBinToSmd check the size, set the progress range to the
 * block count and hand the work to TranscodeBlocks along with the per-block function.
 * ConvertSmdToBin and ConvertBinToSmd wrap those with the same-file check, opening and creating
 * the files, the final replace and FinishTool's closing report. Each block function has an SSE2
 * path and a plain loop that give the same bytes.
 */
#include "utilities/core/SmdBin.h"

#include "common/Files.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <cstring>
#include <memory>
// ZELVANE_PORTABLE_SMD builds the plain loops also where SSE2 exists, so that they are tested.
#if defined(__SSE2__) && !defined(ZELVANE_PORTABLE_SMD)
#define ZELVANE_SMD_SSE2 1
#include <emmintrin.h>
#endif

namespace zelvane {
namespace {

// Half a block: in a stored block the odd plain bytes fill the first kHalf bytes and the even ones
// the rest.
constexpr std::size_t kHalf = kSmdBlockSize / 2;
// Blocks read and written per system call; memory stays the same whatever the ROM's size.
constexpr std::size_t kBlocksPerChunk = 16;

using BlockFn = void (*)(std::span<const std::uint8_t>, std::span<std::uint8_t>);

// Reads up to kBlocksPerChunk blocks at a time from `source`, beginning at byte `start`, converts
// each block on its own into `out`, writes the chunk in one call and then advances progress block
// by block. For 40 blocks the chunks are 16, 16 and 8. A failed read or write returns at once,
// with the earlier chunks already in `target`.
Status TranscodeBlocks(ByteSource& source, std::uint64_t start, std::uint64_t blocks,
                       ByteSink& target, BlockFn convert, ProgressReporter& progress) {
  // Every byte is written before it is read, so the buffers need no clearing.
  const std::size_t capacity = kSmdBlockSize * kBlocksPerChunk;
  const std::unique_ptr<std::uint8_t[]> in(new std::uint8_t[capacity]);
  const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[capacity]);
  // `k` advances only in the progress loop below, so it reaches the next chunk's first block just
  // after the write.
  for (std::uint64_t k = 0; k < blocks;) {
    const std::uint64_t count = std::min<std::uint64_t>(kBlocksPerChunk, blocks - k);
    const std::size_t bytes = static_cast<std::size_t>(count) * kSmdBlockSize;
    const std::span<std::uint8_t> chunk(in.get(), bytes);
    if (Status read = source.ReadAt(start + k * kSmdBlockSize, chunk); !read.ok()) return read;
    for (std::size_t b = 0; b < count; ++b) {
      convert(chunk.subspan(b * kSmdBlockSize, kSmdBlockSize),
              std::span(out.get() + b * kSmdBlockSize, kSmdBlockSize));
    }
    if (Status written = target.Write(std::span(out.get(), bytes)); !written.ok()) return written;
    for (std::size_t b = 0; b < count; ++b)
      progress.SetProgressValue(static_cast<std::int64_t>(++k));
  }
  return Status::Ok();
}

}  // namespace

// The vector paths do what the plain loops say, sixteen bytes at a time.
void InterleaveBlock(std::span<const std::uint8_t> plain, std::span<std::uint8_t> stored) {
#ifdef ZELVANE_SMD_SSE2
  // Keeps the low byte of each 16-bit lane, which on x86's little-endian lanes is the byte at the
  // even offset.
  const __m128i low = _mm_set1_epi16(0x00FF);
  // Each step turns 32 plain bytes into 16 odd bytes for the first half and 16 even bytes for the
  // second.
  for (std::size_t i = 0; i < kSmdBlockSize; i += 32) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plain.data() + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plain.data() + i + 16));
    // Each lane is at most 255 after the mask or the shift, so the saturating pack only narrows it
    // to a byte.
    const __m128i even = _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low));
    const __m128i odd = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(stored.data() + i / 2), odd);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(stored.data() + kHalf + i / 2), even);
  }
#else
  // Plain bytes 0, 1, 2, 3 give stored[0] = p1, stored[1] = p3, stored[kHalf] = p0 and
  // stored[kHalf + 1] = p2.
  for (std::size_t j = 0; j < kHalf; ++j) {
    stored[j] = plain[2 * j + 1];
    stored[kHalf + j] = plain[2 * j];
  }
#endif
}

void DeinterleaveBlock(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain) {
#ifdef ZELVANE_SMD_SSE2
  // Each step pairs 16 odd and 16 even bytes into 32 plain bytes, with the even byte first in each
  // pair.
  for (std::size_t j = 0; j < kHalf; j += 16) {
    const __m128i odd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored.data() + j));
    const __m128i even =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored.data() + kHalf + j));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(plain.data() + 2 * j),
                     _mm_unpacklo_epi8(even, odd));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(plain.data() + 2 * j + 16),
                     _mm_unpackhi_epi8(even, odd));
  }
#else
  for (std::size_t j = 0; j < kHalf; ++j) {
    plain[2 * j + 1] = stored[j];
    plain[2 * j] = stored[kHalf + j];
  }
#endif
}

// Byte 0 holds the block count minus one, so 256 blocks are stored as 255; the callers here pass 1
// to kSmdMaxBlocks. All bytes not set here stay zero.
Bytes MakeSmdHeader(std::uint64_t blocks) {
  Bytes header(kSmdHeaderSize, 0);
  header[0] = static_cast<std::uint8_t>(blocks - 1);
  header[1] = 0x03;
  header[8] = 0xAA;
  header[9] = 0xBB;
  header[10] = 0x06;
  return header;
}

// 512 + 2 × 16384 = 33280 gives 2 and 512 alone gives 0; any size that is not 512 plus whole
// blocks gives nullopt.
std::optional<std::uint64_t> SmdBlockCount(std::uint64_t size) {
  if (size < kSmdHeaderSize || (size - kSmdHeaderSize) % kSmdBlockSize != 0) return std::nullopt;
  return (size - kSmdHeaderSize) / kSmdBlockSize;
}

Status TranscodeSmdToBin(ByteSource& smd, ByteSink& bin, ProgressReporter& progress) {
  progress.SetStatusText("Reading SMD File...");
  const auto blocks = SmdBlockCount(smd.Size());
  if (!blocks) return Status::Fail("Invalid SMD File");
  // An empty BIN is no ROM: a header alone is refused rather than converted to nothing.
  if (*blocks == 0) return Status::Fail("Invalid SMD File: a header and no 16 KiB blocks");
  progress.SetProgressRange(0, static_cast<std::int64_t>(*blocks));
  progress.SetStatusText("Parsing SMD File & Writing BIN File...");
  return TranscodeBlocks(smd, kSmdHeaderSize, *blocks, bin, DeinterleaveBlock, progress);
}

Status TranscodeBinToSmd(ByteSource& bin, ByteSink& smd, ProgressReporter& progress) {
  progress.SetStatusText("Reading BIN File...");
  // An empty BIN, or one ending in a partial block, is refused before anything is written.
  if (bin.Size() == 0 || bin.Size() % kSmdBlockSize != 0)
    return Status::Fail("Invalid Binary File");
  const std::uint64_t blocks = bin.Size() / kSmdBlockSize;
  // The header's one-byte count cannot store more than kSmdMaxBlocks blocks.
  if (blocks > kSmdMaxBlocks) {
    return Status::Fail("Binary file too large for the SMD header (" + std::to_string(blocks) +
                        " blocks of 16 KiB; at most 256 fit)");
  }
  progress.SetProgressRange(0, static_cast<std::int64_t>(blocks));
  progress.SetStatusText("Parsing BIN File & Writing SMD File...");
  // The header goes first, so the blocks follow it at kSmdHeaderSize, where SmdBlockCount expects
  // them.
  if (Status header = smd.Write(MakeSmdHeader(blocks)); !header.ok()) return header;
  return TranscodeBlocks(bin, 0, blocks, smd, InterleaveBlock, progress);
}

namespace {

using Transcode = Status (*)(ByteSource&, ByteSink&, ProgressReporter&);

// The same-file check runs before anything is opened or created. Any failure returns before
// ReplaceTarget, so the new file is committed only after the whole transcode has succeeded.
Status ConvertFile(const std::string& sourcePath, const std::string& targetPath,
                   Transcode transcode, ProgressReporter& progress) {
  if (Status distinct = RefuseSameFile(targetPath, sourcePath); !distinct.ok()) return distinct;
  InputFile source;
  if (Status opened = source.Open(sourcePath); !opened.ok()) return opened;
  OutputFile target;
  if (Status created = target.Create(targetPath); !created.ok()) return created;
  if (Status done = transcode(source, target, progress); !done.ok()) return done;
  return ReplaceTarget(target, progress);
}

}  // namespace

Status ConvertSmdToBin(const std::string& smdPath, const std::string& binPath,
                       ProgressReporter& progress) {
  // FinishTool gets the result only after the whole conversion, so success and failure both end
  // with the progress bar reset.
  return FinishTool(progress, ConvertFile(smdPath, binPath, TranscodeSmdToBin, progress),
                    "SMD File converted successfully.");
}

Status ConvertBinToSmd(const std::string& binPath, const std::string& smdPath,
                       ProgressReporter& progress) {
  return FinishTool(progress, ConvertFile(binPath, smdPath, TranscodeBinToSmd, progress),
                    "BIN File converted successfully.");
}

}  // namespace zelvane
