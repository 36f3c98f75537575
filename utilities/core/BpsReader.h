#pragma once
// Reading a BPS patch front to back without holding it whole: a patch's metadata and data may be
// of any size, so only a small buffer of it is kept. The patch's CRC32 is computed on the way, so
// a patch is read once when all is well.

#include "common/ByteStreams.h"
#include "utilities/core/Progress.h"

#include <cstring>
#include <span>
#include <string>

namespace zelvane {

/// "Invalid BPS patch: <why>".
Status BpsInvalid(const std::string& why);

/// Checks that `patch` begins with "BPS1" and is long enough to hold its header and footer.
Status CheckBpsStart(ByteSource& patch);

/// Checks the whole patch against the CRC32 it ends with, reading it a piece at a time.
Status CheckBpsPatch(ByteSource& patch);

/// Reads the patch from its first byte after "BPS1" up to its footer; the patch has passed
/// CheckBpsStart. The progress bar follows the reading position.
class BpsReader {
 public:
  BpsReader(ByteSource& patch, ProgressReporter& progress);
  std::uint64_t position() const { return pos_; }
  std::uint64_t remaining() const { return end_ - pos_; }
  /// Exactly `out.size()` bytes; the caller has checked that they are there.
  Status Read(std::span<std::uint8_t> out);
  /// One patch number; fails when it runs into the footer or is too long.
  Status Number(std::uint64_t& value);
  /// One patch number when it lies whole in the buffer, clear of the footer, as most do; false
  /// leaves everything as it was for Number to read it and name any fault.
  bool QuickNumber(std::uint64_t& value) {
    constexpr std::size_t kLongest = 9;
    if (pos_ < start_ || start_ + filled_ - pos_ <= kLongest || remaining() <= kLongest)
      return false;
    const std::uint8_t* bytes = buffer_.data() + (pos_ - start_);
    std::uint64_t decoded = 0;
    std::uint64_t shift = 1;
    for (std::size_t i = 0; i < kLongest; ++i) {
      decoded += (bytes[i] & 0x7Full) * shift;
      if (bytes[i] & 0x80) {
        pos_ += i + 1;
        value = decoded;
        return true;
      }
      shift <<= 7;
      decoded += shift;
    }
    return false;
  }
  /// Exactly `out.size()` bytes when the buffer holds them; false reads nothing.
  bool QuickRead(std::span<std::uint8_t> out) {
    if (pos_ < start_ || start_ + filled_ - pos_ < out.size()) return false;
    std::memcpy(out.data(), buffer_.data() + (pos_ - start_), out.size());
    pos_ += out.size();
    return true;
  }
  /// Passes over `count` bytes, still reading them for the checksum.
  Status Skip(std::uint64_t count);
  /// Once every byte up to the footer is read: whether the patch matches its CRC32.
  Status CheckCrc();

 private:
  Status Fill();
  ByteSource& patch_;
  ProgressReporter& progress_;
  Bytes buffer_;
  std::uint64_t start_ = 0;  // where the buffer's bytes come from
  std::size_t filled_ = 0;
  std::uint64_t pos_;
  std::uint64_t end_;
  std::uint32_t crc_;  // of every byte before start_ + filled_
};

}  // namespace zelvane
