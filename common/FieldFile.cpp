/*
 * FieldFile holds one POSIX descriptor, opened read-only or read-write, and reads or writes
 * fixed-size fields at file offsets. Every Read and Write first checks the range against the
 * file's current size from fstat, so a field never grows the file. It then loops pread or pwrite
 * until done, retrying on EINTR. Words are big-endian two-byte fields. Open closes any previous
 * file first. A move hands the descriptor over and leaves the source at -1, so only one object
 * ever closes it.
 */
#include "common/FieldFile.h"

#include "common/Files.h"
#include "common/Hex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zelvane {

// Regular files only: a path that cannot be examined or is not a regular file returns Ok and is
// refused later by the open.
Status CheckWritableInPlace(const std::string& path) {
  struct stat info {};
  // What cannot be examined or is no regular file is left for the open to name.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Status::Ok();
  // Root may write anything; a file without a single write bit is still meant to stay as it is.
  if ((info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
    return Status::Fail("cannot write " + path + ": the file is read-only");
  }
  return Status::Ok();
}

FieldFile::FieldFile(FieldFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

FieldFile& FieldFile::operator=(FieldFile&& other) noexcept {
  // The self-move guard keeps the descriptor from being closed and then taken back. Errors from
  // closing the old file are dropped.
  if (this != &other) {
    (void)Close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

FieldFile::~FieldFile() {
  (void)Close();
}

Status FieldFile::Open(const std::string& path, Access access) {
  (void)Close();
  int fd = -1;
  struct stat info {};
  if (access == Access::ReadWrite) {
    // Read-only files are refused before the open, even for root, whose access() would say yes.
    if (Status writable = CheckWritableInPlace(path); !writable.ok()) return writable;
  }
  const int flags = access == Access::ReadWrite ? O_RDWR : O_RDONLY;
  if (Status opened = OpenRegularFile(path, flags, fd, info); !opened.ok()) return opened;
  fd_ = fd;
  path_ = path;
  return Status::Ok();
}

Status FieldFile::CheckFits(std::uint64_t offset, std::size_t count) const {
  if (fd_ < 0) return Status::Fail("no file is open");
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return SystemFailure("examine", path_);
  const auto length = static_cast<std::uint64_t>(info.st_size);
  // Written as count > length - offset so that offset + count cannot overflow. Example: a
  // 0x400-byte file, offset 0x3FE, count 4: 4 > 2 fails.
  if (offset > length || count > length - offset) {
    return Status::Fail(path_ + " is too short for the field of " + std::to_string(count) +
                        " bytes at " + Hex(offset) + " (the file has " + std::to_string(length) +
                        " bytes)");
  }
  return Status::Ok();
}

Status FieldFile::Read(std::uint64_t offset, std::size_t count, Bytes& out) const {
  if (Status fits = CheckFits(offset, count); !fits.ok()) return fits;
  Bytes buffer(count);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got =
        ::pread(fd_, buffer.data() + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemFailure("read", path_);
    // The file held less than its length says (shortened meanwhile, or a file under /sys).
    if (got == 0) {
      return Status::Fail("cannot read " + path_ + ": it ended " + std::to_string(count - done) +
                          " bytes short of the field of " + std::to_string(count) + " bytes at " +
                          Hex(offset));
    }
    done += static_cast<std::size_t>(got);
  }
  // `out` is only replaced on success; a failed read leaves it untouched.
  out = std::move(buffer);
  return Status::Ok();
}

Status FieldFile::Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (Status fits = CheckFits(offset, bytes.size()); !fits.ok()) return fits;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    // A zero-byte write also ends the loop, which could otherwise spin forever.
    if (put <= 0) return SystemFailure("write", path_);
    done += static_cast<std::size_t>(put);
  }
  return Status::Ok();
}

Status FieldFile::ReadByte(std::uint64_t offset, std::uint8_t& value) const {
  Bytes bytes;
  Status read = Read(offset, 1, bytes);
  if (read.ok()) value = bytes[0];
  return read;
}

Status FieldFile::ReadWord(std::uint64_t offset, std::uint16_t& value) const {
  Bytes bytes;
  Status read = Read(offset, 2, bytes);
  // Big-endian: bytes {0x12, 0x34} give 0x1234.
  if (read.ok()) value = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
  return read;
}

Status FieldFile::WriteByte(std::uint64_t offset, std::uint8_t value) {
  const std::uint8_t bytes[] = {value};
  return Write(offset, bytes);
}

Status FieldFile::WriteWord(std::uint64_t offset, std::uint16_t value) {
  const std::uint8_t bytes[] = {static_cast<std::uint8_t>(value >> 8),
                                static_cast<std::uint8_t>(value & 0xFF)};
  return Write(offset, bytes);
}

Status FieldFile::Close() {
  if (fd_ < 0) return Status::Ok();
  // fd_ is cleared before close, so a failed close is never retried by a later Close or the
  // destructor.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return SystemFailure("close", path_);
  return Status::Ok();
}

}  // namespace zelvane
