#include "common/Files.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace zelvane {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  return "not a regular file";
}

// The temporary files being written, for the signal handler. It may only use async-signal-safe
// calls, so the paths sit in fixed buffers; a slot's path is complete before it is marked in use.
struct CleanupSlot {
  char path[PATH_MAX];
  std::atomic<bool> used{false};
};
CleanupSlot g_cleanup[4];
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporaryFilesAndDie(int signal) {
  for (CleanupSlot& slot : g_cleanup) {
    if (slot.used.load()) ::unlink(slot.path);
  }
  // SA_RESETHAND has put the default action back: the signal ends the program as it would have.
  ::raise(signal);
}

// Only where the signal would kill the program anyway: a handler of the program's own, or an
// ignored signal (nohup), stays as it is.
void InstallCleanupHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal : kCleanupSignals) {
      struct sigaction current {};
      if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = RemoveTemporaryFilesAndDie;
      action.sa_flags = SA_RESETHAND;
      sigemptyset(&action.sa_mask);
      for (const int other : kCleanupSignals) sigaddset(&action.sa_mask, other);
      ::sigaction(signal, &action, nullptr);
    }
  });
}

int RegisterCleanup(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  InstallCleanupHandlers();
  for (int i = 0; i < static_cast<int>(std::size(g_cleanup)); ++i) {
    CleanupSlot& slot = g_cleanup[i];
    if (slot.used.load()) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used.store(true);
    return i;
  }
  return -1;
}

void UnregisterCleanup(int& slot) {
  if (slot >= 0) g_cleanup[slot].used.store(false);
  slot = -1;
}

// Why the user may not replace the file (an errno), or 0: refused as cp refuses it. Root may
// write anything, so for root a file without any write bit counts as read-only.
int WhyNotWritable(const std::string& path, const struct stat& info) {
  if ((info.st_mode & 0222) == 0) return EACCES;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

}  // namespace

Status OpenRegularFile(const std::string& path, int flags, int& fd, struct stat& info) {
  // Non-blocking, so a FIFO without a writer cannot hold the open; blocking again for reading.
  fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EISDIR) return Status::Fail("cannot open " + path + ": " + KindOf(S_IFDIR));
  if (fd < 0) return SystemFailure("open", path);
  Status failure = Status::Ok();
  if (::fstat(fd, &info) != 0) {
    failure = SystemFailure("open", path);
  } else if (!S_ISREG(info.st_mode)) {
    failure = Status::Fail("cannot open " + path + ": " + KindOf(info.st_mode));
  }
  if (!failure.ok()) {
    ::close(fd);
    fd = -1;
    return failure;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return Status::Ok();
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

Status InputFile::Open(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  path_ = path;
  struct stat info {};
  if (Status opened = OpenRegularFile(path, O_RDONLY, fd_, info); !opened.ok()) return opened;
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
  UnregisterCleanup(cleanupSlot_);
}

Status OutputFile::Create(const std::string& target) {
  Discard();
  target_ = target;
  finalPath_ = target;
  replacing_ = false;
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return CreateTemporary(NewFileMode());
  if (S_ISCHR(info.st_mode)) return OpenDevice();
  if (!S_ISREG(info.st_mode))
    return Status::Fail("cannot write " + target + ": " + KindOf(info.st_mode));
  if (const int why = WhyNotWritable(target, info); why != 0)
    return Status::Fail("cannot write " + target + ": " + std::strerror(why));
  char resolved[PATH_MAX];
  if (::realpath(target.c_str(), resolved) != nullptr) finalPath_ = resolved;
  replacing_ = true;
  // The old file's permissions, but never its setuid, setgid or sticky bit: the new file belongs
  // to whoever runs the tool.
  return CreateTemporary(info.st_mode & 0777);
}

// A device is written directly; checked again once open, since the path may have changed.
Status OutputFile::OpenDevice() {
  fd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return SystemFailure("open", target_);
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISCHR(info.st_mode)) {
    Discard();
    return Status::Fail("cannot write " + target_ + ": not a regular file");
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return Status::Ok();
}

// A short name, so a target whose name is near the system's limit still gets one.
Status OutputFile::CreateTemporary(mode_t mode) {
  std::string pattern = FolderOf(finalPath_) + "/.zvXXXXXX";
  // No signal between making the file and registering it for removal.
  sigset_t signals;
  sigset_t previous;
  sigemptyset(&signals);
  for (const int signal : kCleanupSignals) sigaddset(&signals, signal);
  ::pthread_sigmask(SIG_BLOCK, &signals, &previous);
  fd_ = ::mkstemp(pattern.data());
  const Status made = fd_ < 0 ? SystemFailure("create", target_) : Status::Ok();
  if (made.ok()) {
    tempPath_ = pattern;
    cleanupSlot_ = RegisterCleanup(tempPath_);
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (!made.ok()) return made;
  if (::fchmod(fd_, mode) != 0) return SystemFailure("create", target_);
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
  UnregisterCleanup(cleanupSlot_);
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
