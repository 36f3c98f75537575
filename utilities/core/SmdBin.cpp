#include "utilities/core/SmdBin.h"

#include "utilities/core/FileIo.h"
#include "utilities/core/ToolRun.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zelvane {
namespace {

constexpr std::size_t kHalf = kSmdBlockSize / 2;
// Blocks read and written per system call; memory stays the same whatever the ROM's size.
constexpr std::size_t kBlocksPerChunk = 64;

// Splits eight bytes into their even (low four result bytes) and odd bytes (high four).
std::uint64_t SplitEvenOdd(std::uint64_t v) {
  std::uint64_t even = v & 0x00FF00FF00FF00FFull;
  std::uint64_t odd = (v >> 8) & 0x00FF00FF00FF00FFull;
  even = (even | even >> 8) & 0x0000FFFF0000FFFFull;
  odd = (odd | odd >> 8) & 0x0000FFFF0000FFFFull;
  even = (even | even >> 16) & 0xFFFFFFFFull;
  odd = (odd | odd >> 16) & 0xFFFFFFFFull;
  return even | odd << 32;
}

// The reverse: four even bytes and four odd bytes woven into eight.
std::uint64_t Weave(std::uint32_t evenBytes, std::uint32_t oddBytes) {
  auto spread = [](std::uint64_t x) {
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    return (x | x << 8) & 0x00FF00FF00FF00FFull;
  };
  return spread(evenBytes) | spread(oddBytes) << 8;
}

// The word tricks assume the host keeps the lowest-addressed byte in the lowest bits.
static_assert(std::endian::native == std::endian::little);

using BlockFn = void (*)(std::span<const std::uint8_t>, std::span<std::uint8_t>);

Status TranscodeBlocks(ByteSource& source, std::uint64_t start, std::uint64_t blocks,
                       ByteSink& target, BlockFn convert, ProgressReporter& progress) {
  Bytes in(kSmdBlockSize * kBlocksPerChunk);
  Bytes out(in.size());
  for (std::uint64_t k = 0; k < blocks;) {
    const std::uint64_t count = std::min<std::uint64_t>(kBlocksPerChunk, blocks - k);
    const std::size_t bytes = static_cast<std::size_t>(count) * kSmdBlockSize;
    const std::span<std::uint8_t> chunk(in.data(), bytes);
    if (Status read = source.ReadAt(start + k * kSmdBlockSize, chunk); !read.ok()) return read;
    for (std::size_t b = 0; b < count; ++b) {
      convert(chunk.subspan(b * kSmdBlockSize, kSmdBlockSize),
              std::span(out).subspan(b * kSmdBlockSize, kSmdBlockSize));
    }
    if (Status written = target.Write(std::span(out.data(), bytes)); !written.ok()) return written;
    for (std::size_t b = 0; b < count; ++b)
      progress.SetProgressValue(static_cast<std::int64_t>(++k));
  }
  return Status::Ok();
}

}  // namespace

void InterleaveBlock(std::span<const std::uint8_t> plain, std::span<std::uint8_t> stored) {
  for (std::size_t i = 0; i < kSmdBlockSize; i += 8) {
    std::uint64_t v;
    std::memcpy(&v, plain.data() + i, 8);
    const std::uint64_t split = SplitEvenOdd(v);
    const auto even = static_cast<std::uint32_t>(split);
    const auto odd = static_cast<std::uint32_t>(split >> 32);
    std::memcpy(stored.data() + i / 2, &odd, 4);
    std::memcpy(stored.data() + kHalf + i / 2, &even, 4);
  }
}

void DeinterleaveBlock(std::span<const std::uint8_t> stored, std::span<std::uint8_t> plain) {
  for (std::size_t j = 0; j < kHalf; j += 4) {
    std::uint32_t odd;
    std::uint32_t even;
    std::memcpy(&odd, stored.data() + j, 4);
    std::memcpy(&even, stored.data() + kHalf + j, 4);
    const std::uint64_t v = Weave(even, odd);
    std::memcpy(plain.data() + 2 * j, &v, 8);
  }
}

Bytes MakeSmdHeader(std::uint64_t blocks) {
  Bytes header(kSmdHeaderSize, 0);
  header[0] = static_cast<std::uint8_t>(blocks - 1);
  header[1] = 0x03;
  header[8] = 0xAA;
  header[9] = 0xBB;
  header[10] = 0x06;
  return header;
}

std::optional<std::uint64_t> SmdBlockCount(std::uint64_t size) {
  if (size < kSmdHeaderSize || (size - kSmdHeaderSize) % kSmdBlockSize != 0) return std::nullopt;
  return (size - kSmdHeaderSize) / kSmdBlockSize;
}

Status TranscodeSmdToBin(ByteSource& smd, ByteSink& bin, ProgressReporter& progress) {
  progress.SetStatusText("Reading SMD File...");
  const auto blocks = SmdBlockCount(smd.Size());
  if (!blocks) return Status::Fail("Invalid SMD File");
  progress.SetProgressRange(0, static_cast<std::int64_t>(*blocks));
  progress.SetStatusText("Parsing SMD File & Writing BIN File...");
  return TranscodeBlocks(smd, kSmdHeaderSize, *blocks, bin, DeinterleaveBlock, progress);
}

Status TranscodeBinToSmd(ByteSource& bin, ByteSink& smd, ProgressReporter& progress) {
  progress.SetStatusText("Reading BIN File...");
  if (bin.Size() == 0 || bin.Size() % kSmdBlockSize != 0)
    return Status::Fail("Invalid Binary File");
  const std::uint64_t blocks = bin.Size() / kSmdBlockSize;
  if (blocks > kSmdMaxBlocks) {
    return Status::Fail("Binary file too large for the SMD header (" + std::to_string(blocks) +
                        " blocks of 16 KiB; at most 256 fit)");
  }
  progress.SetProgressRange(0, static_cast<std::int64_t>(blocks));
  progress.SetStatusText("Parsing BIN File & Writing SMD File...");
  if (Status header = smd.Write(MakeSmdHeader(blocks)); !header.ok()) return header;
  return TranscodeBlocks(bin, 0, blocks, smd, InterleaveBlock, progress);
}

namespace {

using Transcode = Status (*)(ByteSource&, ByteSink&, ProgressReporter&);

Status ConvertFile(const std::string& sourcePath, const std::string& targetPath,
                   Transcode transcode, ProgressReporter& progress) {
  if (Status distinct = RefuseSameFile(targetPath, sourcePath); !distinct.ok()) return distinct;
  InputFile source;
  if (Status opened = source.Open(sourcePath); !opened.ok()) return opened;
  OutputFile target;
  if (Status created = target.Create(targetPath); !created.ok()) return created;
  if (Status done = transcode(source, target, progress); !done.ok()) return done;
  return target.Commit();
}

}  // namespace

Status ConvertSmdToBin(const std::string& smdPath, const std::string& binPath,
                       ProgressReporter& progress) {
  return FinishTool(progress, ConvertFile(smdPath, binPath, TranscodeSmdToBin, progress),
                    "SMD File converted successfully.");
}

Status ConvertBinToSmd(const std::string& binPath, const std::string& smdPath,
                       ProgressReporter& progress) {
  return FinishTool(progress, ConvertFile(binPath, smdPath, TranscodeBinToSmd, progress),
                    "BIN File converted successfully.");
}

}  // namespace zelvane
