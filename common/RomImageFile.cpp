/*
 * Shows a ROM file at plain-image offsets on top of a FieldFile. Open reads the file's start, lets
 * JudgeRomForm choose between BIN and SMD, and sets the plain size without an SMD's header. Every
 * access first passes CheckInside. A BIN is then read or written at the same offsets. An SMD is
 * read through deinterleaved 16 KiB blocks kept in a cache, and written as each block's odd and
 * even runs, with a cached block patched to match.
 */
#include "common/RomImageFile.h"

#include "common/Hex.h"

#include <sys/stat.h>
#include <algorithm>
#include <cstring>

namespace zelvane {
namespace {

constexpr std::size_t kHalf = kSmdBlockSize / 2;
// Enough for every editor's fields; a longer read (a checksum) goes through in turns.
constexpr std::size_t kCachedBlocks = 64;

// The length comes from stat on the path; JudgeRomForm needs it to tell whether a header and whole
// blocks fit.
Status FileSize(const FieldFile& file, std::uint64_t& size) {
  struct stat info {};
  if (::stat(file.Path().c_str(), &info) != 0) return SystemFailure("examine", file.Path());
  size = static_cast<std::uint64_t>(info.st_size);
  return Status::Ok();
}

}  // namespace

Status RomImageFile::Open(const std::string& path, FieldFile::Access access) {
  // Blocks cached from a previously opened file must not answer reads of this one.
  blocks_.clear();
  if (Status opened = file_.Open(path, access); !opened.ok()) return opened;
  std::uint64_t length = 0;
  if (Status sized = FileSize(file_, length); !sized.ok()) return sized;
  Bytes start;
  // The header and first block, or the whole file when shorter, is all JudgeRomForm inspects: a
  // 300-byte file reads 300 bytes.
  const auto head =
      static_cast<std::size_t>(std::min<std::uint64_t>(length, kSmdHeaderSize + kSmdBlockSize));
  if (Status read = file_.Read(0, head, start); !read.ok()) return read;
  if (Status judged = JudgeRomForm(start, length, form_); !judged.ok()) {
    (void)file_.Close();
    return Status::Fail(path + " is " + judged.error());
  }
  // An SMD of 512 + 2 × 16384 = 33280 bytes has a plain image of 32768 bytes.
  size_ = form_ == RomForm::Smd ? length - kSmdHeaderSize : length;
  return Status::Ok();
}

Status RomImageFile::CheckInside(std::uint64_t address, std::size_t count) const {
  if (!file_.IsOpen()) return Status::Fail("no file is open");
  // Tested as count > size_ - address after address <= size_, so no sum can overflow: size 0x8000,
  // address 0x7FFF, count 2 gives 2 > 1, refused.
  if (address > size_ || count > size_ - address) {
    return Status::Fail(file_.Path() + " is too short for the field of " + std::to_string(count) +
                        " bytes at " + Hex(address) + " (the image has " + std::to_string(size_) +
                        " bytes)");
  }
  return Status::Ok();
}

// Returns the cached block, or reads and deinterleaves it, or null with `status` set. At 64 blocks
// the whole cache is emptied before the insert, so a returned pointer holds only until the next
// call.
const Bytes* RomImageFile::PlainBlock(std::uint64_t block, Status& status) const {
  if (const auto found = blocks_.find(block); found != blocks_.end()) return &found->second;
  Bytes stored;
  status = file_.Read(kSmdHeaderSize + block * kSmdBlockSize, kSmdBlockSize, stored);
  if (!status.ok()) return nullptr;
  if (blocks_.size() >= kCachedBlocks) blocks_.clear();
  Bytes& plain = blocks_[block];
  plain.resize(kSmdBlockSize);
  DeinterleaveBlock(stored, plain);
  return &plain;
}

Status RomImageFile::ReadAt(std::uint64_t address, std::span<std::uint8_t> out) const {
  if (Status inside = CheckInside(address, out.size()); !inside.ok()) return inside;
  if (form_ == RomForm::Bin) {
    Bytes bytes;
    if (Status read = file_.Read(address, out.size(), bytes); !read.ok()) return read;
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return Status::Ok();
  }
  for (std::size_t done = 0; done < out.size();) {
    const std::uint64_t at = address + done;
    // Each turn takes what remains of one block: address 0x4010 with 0x20 bytes is block 1 from
    // offset 0x10, done in one turn.
    const std::size_t within = static_cast<std::size_t>(at % kSmdBlockSize);
    const std::size_t take = std::min(out.size() - done, kSmdBlockSize - within);
    Status status = Status::Ok();
    const Bytes* plain = PlainBlock(at / kSmdBlockSize, status);
    if (plain == nullptr) return status;
    std::memcpy(out.data() + done, plain->data() + within, take);
    done += take;
  }
  return Status::Ok();
}

Status RomImageFile::Read(std::uint64_t address, std::size_t count, Bytes& out) const {
  if (Status inside = CheckInside(address, count); !inside.ok()) return inside;
  Bytes bytes(count);
  if (Status read = ReadAt(address, bytes); !read.ok()) return read;
  out = std::move(bytes);
  return Status::Ok();
}

// Within one block the odd bytes of a run lie side by side in the first half, the even ones in
// the second: two writes per block, and no other byte of the file moves.
Status RomImageFile::Write(std::uint64_t address, std::span<const std::uint8_t> bytes) {
  if (Status inside = CheckInside(address, bytes.size()); !inside.ok()) return inside;
  if (form_ == RomForm::Bin) return file_.Write(address, bytes);
  for (std::size_t done = 0; done < bytes.size();) {
    const std::uint64_t at = address + done;
    const std::uint64_t block = at / kSmdBlockSize;
    const std::size_t within = static_cast<std::size_t>(at % kSmdBlockSize);
    const std::size_t take = std::min(bytes.size() - done, kSmdBlockSize - within);
    Bytes odd;
    Bytes even;
    // Odd plain offsets go to the first half and even ones to the second, so each list is one
    // contiguous stored run.
    for (std::size_t i = 0; i < take; ++i)
      ((within + i) % 2 == 1 ? odd : even).push_back(bytes[done + i]);
    const std::uint64_t base = kSmdHeaderSize + block * kSmdBlockSize;
    // A plain offset p is stored at p/2 within its half: within 5 writes odd bytes from stored 2
    // and even bytes from kHalf + 3.
    const std::size_t firstOdd = within % 2 == 1 ? within : within + 1;
    if (!odd.empty()) {
      if (Status wrote = file_.Write(base + firstOdd / 2, odd); !wrote.ok()) return wrote;
    }
    if (!even.empty()) {
      const std::size_t firstEven = within % 2 == 0 ? within : within + 1;
      if (Status wrote = file_.Write(base + kHalf + firstEven / 2, even); !wrote.ok()) return wrote;
    }
    // Only an already cached block is patched, so later reads see the new bytes; an uncached one
    // is read fresh when needed.
    if (const auto found = blocks_.find(block); found != blocks_.end()) {
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), take,
                  found->second.begin() + static_cast<std::ptrdiff_t>(within));
    }
    done += take;
  }
  return Status::Ok();
}

Status RomImageFile::ReadByte(std::uint64_t address, std::uint8_t& value) const {
  return ReadAt(address, std::span(&value, 1));
}

Status RomImageFile::WriteByte(std::uint64_t address, std::uint8_t value) {
  const std::uint8_t bytes[] = {value};
  return Write(address, bytes);
}

// High byte first: 0x1234 writes 0x12, then 0x34.
Status RomImageFile::WriteWord(std::uint64_t address, std::uint16_t value) {
  const std::uint8_t bytes[] = {static_cast<std::uint8_t>(value >> 8),
                                static_cast<std::uint8_t>(value & 0xFF)};
  return Write(address, bytes);
}

Status RomImageFile::Close() {
  blocks_.clear();
  return file_.Close();
}

// Opened read-only, so a file the user may not write can still be judged.
Status JudgeRomFile(const std::string& path, RomForm& form) {
  RomImageFile file;
  if (Status opened = file.Open(path, FieldFile::Access::ReadOnly); !opened.ok()) return opened;
  form = file.Form();
  return file.Close();
}

}  // namespace zelvane
