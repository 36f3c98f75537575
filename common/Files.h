#pragma once
// Files for the tools. A new file is written beside its target under a temporary name and renamed
// into place only when everything succeeded, so a failure never leaves half a ROM behind and never
// empties the file it was meant to replace.

#include "common/ByteStreams.h"

#include <sys/stat.h>

#include <string>

namespace zelvane {

/// Opens `path` with `flags` (O_RDONLY or O_RDWR) if it is a regular file, without ever blocking:
/// a FIFO, device, socket or folder is refused with a message that says what it is. On success
/// `fd` holds the open descriptor (close-on-exec) and `info` what fstat told about it.
Status OpenRegularFile(const std::string& path, int flags, int& fd, struct stat& info);

/// An existing regular file, read by position.
class InputFile final : public ByteSource {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() override;

  Status Open(const std::string& path);
  std::uint64_t Size() const override { return size_; }
  Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override;
  /// The whole file.
  Status ReadAll(Bytes& out);

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string path_;
};

/// The file a tool writes. Until `Commit` the target is untouched; a character device such as
/// /dev/null is written directly, since it cannot be replaced. Any other kind of target, and a file
/// the user may not write, is refused. The new file gets ordinary permission bits only. While it is
/// open, SIGINT, SIGTERM and SIGHUP remove the temporary file before ending the program.
class OutputFile final : public ByteSink {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() override;  // an uncommitted file is removed

  Status Create(const std::string& target);
  Status Write(std::span<const std::uint8_t> bytes) override;
  Status Commit();

 private:
  Status OpenDevice();
  Status CreateTemporary(mode_t mode);
  void Discard();
  int fd_ = -1;
  int cleanupSlot_ = -1;   // where the signal handler finds the temporary file
  std::string target_;     // as the caller named it, for messages
  std::string finalPath_;  // where the finished file goes (a link's destination)
  std::string tempPath_;   // empty when writing directly
  bool replacing_ = false;
};

/// True when both paths name one existing file, through any path, hard or symbolic link.
bool IsSameFile(const std::string& a, const std::string& b);

/// Fails when `target` is `source`, before anything is opened.
Status RefuseSameFile(const std::string& target, const std::string& source);

}  // namespace zelvane
