#pragma once
// Reading a BPS patch front to back without holding it whole: a patch's metadata and data may be
// of any size, so only a small buffer of it is kept. The patch's CRC32 is computed on the way, so
// a patch is read once when all is well.

#include "common/ByteStreams.h"
#include "utilities/core/Progress.h"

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
