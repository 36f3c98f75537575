#include "common/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace zelvane {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

Status InputFile::Open(const std::string& path) {
  path_ = path;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return SystemFailure("open", path);
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return SystemFailure("read", path);
  if (!S_ISREG(info.st_mode)) return Status::Fail("cannot read " + path + ": not a regular file");
  size_ = static_cast<std::uint64_t>(info.st_size);
  return Status::Ok();
}

Status InputFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got =
        ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemFailure("read", path_);
    if (got == 0) return Status::Fail("cannot read " + path_ + ": the file became shorter");
    done += static_cast<std::size_t>(got);
  }
  return Status::Ok();
}

Status InputFile::ReadAll(Bytes& out) {
  out.resize(size_);
  return ReadAt(0, out);
}

OutputFile::~OutputFile() {
  Discard();
}

void OutputFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
}

Status OutputFile::Create(const std::string& target) {
  Discard();
  target_ = target;
  finalPath_ = target;
  mode_t mode = NewFileMode();
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Status::Fail("cannot write " + target + ": it is a folder");
    if (!S_ISREG(info.st_mode)) {
      fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
      return fd_ < 0 ? SystemFailure("open", target) : Status::Ok();
    }
    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved) != nullptr) finalPath_ = resolved;
    mode = info.st_mode & 07777;
    replacing_ = true;
  }
  std::string pattern = FolderOf(finalPath_) + "/." + NameOf(finalPath_) + ".XXXXXX";
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) return SystemFailure("create", target);
  tempPath_ = pattern;
  if (::fchmod(fd_, mode) != 0) return SystemFailure("create", target);
  return Status::Ok();
}

Status OutputFile::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return Status::Fail("cannot write " + target_ + ": it is not open");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return SystemFailure("write", target_);
    done += static_cast<std::size_t>(put);
  }
  return Status::Ok();
}

Status OutputFile::Commit() {
  if (fd_ < 0) return Status::Fail("cannot write " + target_ + ": it is not open");
  // Replacing a file: its old bytes must not be lost to a crash before the new ones are on disk.
  if (replacing_ && !tempPath_.empty() && ::fsync(fd_) != 0) return SystemFailure("write", target_);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return SystemFailure("write", target_);
  if (tempPath_.empty()) return Status::Ok();
  if (::rename(tempPath_.c_str(), finalPath_.c_str()) != 0) return SystemFailure("write", target_);
  tempPath_.clear();
  return Status::Ok();
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

Status RefuseSameFile(const std::string& target, const std::string& source) {
  if (!IsSameFile(target, source)) return Status::Ok();
  return Status::Fail("cannot write " + target + ": it is the source file " + source);
}

}  // namespace zelvane
