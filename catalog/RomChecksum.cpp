/*
 * Reads, checks and repairs the Genesis header checksum. ChecksumSum adds bytes as 16-bit
 * big-endian words that wrap around, and it keeps its place between calls, so a word may be split
 * across two pieces. ChecksumOfImage sums an image held in memory. ReadRomChecksum streams the
 * file from 0x200 in chunks through one reused buffer. FixRomChecksum reads first and writes only
 * when the stored and computed words differ.
 */
#include "catalog/RomChecksum.h"

#include "common/FieldFile.h"
#include "common/Files.h"
#include "common/Hex.h"

#include <algorithm>

namespace zelvane {
namespace {

// 1 MiB per read; the buffer is never larger than the bytes from 0x200 to the end.
constexpr std::uint64_t kChunk = 1 << 20;

Status TooShort(const std::string& what) {
  return Status::Fail(what + " is shorter than " + Hex(kChecksumStart) +
                      " bytes and holds no checksum");
}

}  // namespace

void ChecksumSum::Add(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) {
    // A last byte without a partner counts as the high byte of a word.
    sum_ = static_cast<std::uint16_t>(sum_ + (high_ ? b << 8 : b));
    high_ = !high_;
  }
}

Status ChecksumOfImage(std::span<const std::uint8_t> image, RomChecksum& out) {
  if (image.size() < kChecksumStart) return TooShort("the image");
  // The stored word is big-endian, with its high byte at 0x18E; any image of 0x200 bytes or more
  // holds both bytes.
  out.stored = static_cast<std::uint16_t>(image[kChecksumOffset] << 8 | image[kChecksumOffset + 1]);
  ChecksumSum sum;
  sum.Add(image.subspan(kChecksumStart));
  out.computed = sum.Value();
  return Status::Ok();
}

Status ReadRomChecksum(const std::string& path, RomChecksum& out) {
  InputFile file;
  if (Status opened = file.Open(path); !opened.ok()) return opened;
  if (file.Size() < kChecksumStart) return TooShort(path);
  std::uint8_t stored[2];
  if (Status read = file.ReadAt(kChecksumOffset, stored); !read.ok()) return read;
  // A file of exactly 0x200 bytes gets an empty buffer, skips the loop and has a computed sum of
  // 0.
  Bytes buffer(static_cast<std::size_t>(std::min(kChunk, file.Size() - kChecksumStart)));
  ChecksumSum sum;
  for (std::uint64_t at = kChecksumStart; at < file.Size();) {
    const std::span<std::uint8_t> chunk(buffer.data(), std::min(kChunk, file.Size() - at));
    if (Status read = file.ReadAt(at, chunk); !read.ok()) return read;
    sum.Add(chunk);
    at += chunk.size();
  }
  out.stored = static_cast<std::uint16_t>(stored[0] << 8 | stored[1]);
  out.computed = sum.Value();
  return Status::Ok();
}

Status FixRomChecksum(const std::string& path, RomChecksum& out) {
  // Returns the read's own status on failure, or Ok without writing when the checksum is already
  // right; either way `out` keeps the values read.
  if (Status read = ReadRomChecksum(path, out); !read.ok() || out.ok()) return read;
  FieldFile file;
  // Opening for writing refuses a read-only file (CheckWritableInPlace).
  if (Status opened = file.Open(path, FieldFile::Access::ReadWrite); !opened.ok()) return opened;
  // The file may have changed since it was summed; a length that no longer holds the field fails.
  if (Status written = file.WriteWord(kChecksumOffset, out.computed); !written.ok()) return written;
  return file.Close();
}

}  // namespace zelvane
