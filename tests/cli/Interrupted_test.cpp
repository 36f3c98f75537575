// Ctrl+C (or a kill, or a closed terminal) in the middle of a write: the temporary file goes, and
// the program ends as that signal ends a program.
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <thread>

namespace zelvane::test {
namespace {

pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv = {const_cast<char*>(kCli.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  // A test run from a script in the background inherits SIGINT ignored; a user's run does not.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, kCli.c_str(), &files, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : -1;
}

bool HasTemporaryFile(const TempFolder& folder) {
  for (const std::string& name : folder.Names())
    if (name.starts_with(".")) return true;
  return false;
}

class Interrupted : public testing::TestWithParam<int> {};

TEST_P(Interrupted, RemovesTheTemporaryFileAndEndsAsTheSignalSays) {
  TempFolder folder;
  // A sparse SMD image of 2 GiB: reading it costs nothing, writing the BIN takes a while.
  const std::string smd = folder.Path("big.smd");
  const int fd = ::open(smd.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, 512 + 16384 * off_t{131072}), 0);
  ::close(fd);

  const pid_t pid = Spawn({"smd2bin", smd, folder.Path("out.bin")});
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!HasTemporaryFile(folder) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool writing = HasTemporaryFile(folder);
  ::kill(pid, writing ? GetParam() : SIGKILL);
  int raw = 0;
  ASSERT_EQ(::waitpid(pid, &raw, 0), pid);

  ASSERT_TRUE(writing) << "the conversion never began to write";
  ASSERT_TRUE(WIFSIGNALED(raw)) << "exit status " << WEXITSTATUS(raw);
  EXPECT_EQ(WTERMSIG(raw), GetParam());
  EXPECT_EQ(folder.Names(), std::set<std::string>{"big.smd"});
}

std::string SignalName(const testing::TestParamInfo<int>& info) {
  return info.param == SIGINT ? "SIGINT" : info.param == SIGTERM ? "SIGTERM" : "SIGHUP";
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         SignalName);

}  // namespace
}  // namespace zelvane::test
