#pragma once
// Reads and writes an editor's fields in place. The file is never created, truncated or grown: a
// field that does not fit in the file is an error, not silent zeros or a longer file.

#include "common/Status.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zelvane {

/// Fails with "cannot write PATH: the file is read-only" for a regular file without any write bit
/// (also for root) or that this process may not write.
Status CheckWritableInPlace(const std::string& path);

class FieldFile {
 public:
  enum class Access { ReadOnly, ReadWrite };

  FieldFile() = default;
  FieldFile(const FieldFile&) = delete;
  FieldFile& operator=(const FieldFile&) = delete;
  FieldFile(FieldFile&& other) noexcept;
  FieldFile& operator=(FieldFile&& other) noexcept;
  ~FieldFile();

  /// Opens an existing regular file; a missing file stays missing. For writing, a read-only file
  /// is refused (CheckWritableInPlace).
  Status Open(const std::string& path, Access access = Access::ReadWrite);
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  /// Exactly `count` bytes at `offset` into `out`.
  Status Read(std::uint64_t offset, std::size_t count, Bytes& out) const;
  /// All of `bytes` at `offset`, inside the file's current length.
  Status Write(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  Status ReadByte(std::uint64_t offset, std::uint8_t& value) const;
  /// Big-endian, as the console keeps it.
  Status ReadWord(std::uint64_t offset, std::uint16_t& value) const;
  Status WriteByte(std::uint64_t offset, std::uint8_t value);
  Status WriteWord(std::uint64_t offset, std::uint16_t value);

  /// Closing also reports a write that the system could not complete.
  Status Close();

 private:
  Status CheckFits(std::uint64_t offset, std::size_t count) const;
  int fd_ = -1;
  std::string path_;
};

}  // namespace zelvane
