/*
 * Checks OutputFile, which writes new bytes to a target path through Create, Write and Commit, and
 * InputFile's refusal of a FIFO. WriteOutput runs the three steps in that order and returns the
 * first failure. The tests cover which permission bits a replaced file keeps, the mode of a new
 * file, refused targets (read-only files, FIFOs, sockets and folders) with the folder's names left
 * as they were, a direct write to a character device, and names up to 255 bytes. One test runs
 * Create as another user and needs root.
 */
#include "common/Files.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>

namespace zelvane {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// These three bytes differ from every earlier content the tests write, so a successful replacement
// is visible.
const Bytes kNew = {1, 2, 3};

Status WriteOutput(const std::string& target) {
  OutputFile output;
  if (Status created = output.Create(target); !created.ok()) return created;
  if (Status written = output.Write(kNew); !written.ok()) return written;
  return output.Commit();
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // Masks off the file type and keeps the permission bits plus the setuid, setgid and sticky bits.
  return info.st_mode & 07777;
}

struct ModeCase {
  mode_t before;
  mode_t after;
};

class ReplacedOutput : public testing::TestWithParam<ModeCase> {};

// The new file belongs to whoever ran the tool: a setuid bit kept from the old file would hand
// that user's rights to bytes someone else chose.
TEST_P(ReplacedOutput, KeepsOnlyOrdinaryPermissionBits) {
  TempFolder folder;
  const std::string target = folder.Path("o.bin");
  WriteFile(target, Bytes(8, 0));
  ASSERT_EQ(::chmod(target.c_str(), GetParam().before), 0);
  ASSERT_TRUE(WriteOutput(target).ok());
  EXPECT_EQ(ReadFile(target), kNew);
  EXPECT_EQ(ModeOf(target), GetParam().after);
}

// The setuid (04000), setgid (02000) and sticky (01000) bits are dropped and the rest kept: 06711
// becomes 0711, while 0640 stays 0640.
INSTANTIATE_TEST_SUITE_P(Modes, ReplacedOutput,
                         testing::Values(ModeCase{04755, 0755}, ModeCase{02775, 0775},
                                         ModeCase{01777, 0777}, ModeCase{06711, 0711},
                                         ModeCase{0640, 0640}));

TEST(NewOutput, GetsTheUsualModeOfANewFile) {
  TempFolder folder;
  // With umask forced to 022, a new file's 0666 becomes 0644. The mask is restored before the
  // ASSERT, so a failure cannot leave the process with a changed mask.
  const mode_t mask = ::umask(022);
  const Status written = WriteOutput(folder.Path("new.bin"));
  ::umask(mask);
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(ModeOf(folder.Path("new.bin")), 0644u);
}

void ExpectRefusedAndUntouched(const TempFolder& folder, const std::string& target,
                               const std::string& why) {
  // The names are taken before the write, so a refused write that left a temporary file or
  // replaced the target would show as a changed set.
  const auto names = folder.Names();
  const Status written = WriteOutput(target);
  ASSERT_FALSE(written.ok());
  // The error text is compared in full: the target path, then the reason.
  EXPECT_EQ(written.error(), "cannot write " + target + ": " + why);
  EXPECT_EQ(folder.Names(), names);
}

TEST(ReadOnlyTarget, WithoutAnyWriteBitIsRefusedEvenForRoot) {
  TempFolder folder;
  const std::string target = folder.Path("o.bin");
  WriteFile(target, Bytes(8, 0x42));
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  // Root passes permission checks on open, yet a file with no write bit at all is still refused
  // with the Permission denied text.
  ExpectRefusedAndUntouched(folder, target, "Permission denied");
  EXPECT_EQ(ReadFile(target), Bytes(8, 0x42));
}

// Runs `Create` as the unprivileged user "nobody" in a child process; gives its exit status.
int CreateAsNobody(const std::string& target) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is changed first because setegid is refused once the effective user is no longer
    // root. Exit 3 marks a failed switch and keeps it apart from Create's 0 or 1.
    if (::setegid(65534) != 0 || ::seteuid(65534) != 0) ::_exit(3);
    int status = 0;
    {
      OutputFile output;
      status = output.Create(target).ok() ? 0 : 1;
    }
    ::_exit(status);
  }
  int raw = 0;
  ::waitpid(child, &raw, 0);
  // A child killed by a signal gives -1.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ReadOnlyTarget, ThatTheUserMayNotWriteIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempFolder folder;
  // The folder is opened to everyone so that nobody can create files in it. theirs.bin stays owned
  // by root with mode 0644, while shared.bin is 0666.
  std::filesystem::permissions(folder.Root(), std::filesystem::perms::all);
  const std::string theirs = folder.Path("theirs.bin");
  const std::string shared = folder.Path("shared.bin");
  WriteFile(theirs, Bytes(8, 0x42));
  WriteFile(shared, Bytes(8, 0x42));
  ASSERT_EQ(::chmod(theirs.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
  const auto names = folder.Names();
  EXPECT_EQ(CreateAsNobody(theirs), 1);
  EXPECT_EQ(CreateAsNobody(shared), 0);
  // Even the Create that succeeded on shared.bin leaves no extra name once its OutputFile is
  // destroyed without Commit.
  EXPECT_EQ(folder.Names(), names);
  EXPECT_EQ(ReadFile(theirs), Bytes(8, 0x42));
}

void MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path needs room for the path and its terminating zero, which the zeroed address supplies.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  // bind creates the socket file at path, and closing the descriptor leaves that file in place for
  // the test.
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// A FIFO at the output path would block the open until a reader came; a socket or folder cannot
// be replaced by a ROM.
TEST(OutputTarget, ThatIsNeitherAFileNorACharacterDeviceIsRefused) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
  MakeSocket(folder.Path("socket"));
  std::filesystem::create_directory(folder.Path("folder"));
  ExpectRefusedAndUntouched(folder, folder.Path("fifo"), "it is a FIFO, not a regular file");
  ExpectRefusedAndUntouched(folder, folder.Path("socket"), "it is a socket, not a regular file");
  ExpectRefusedAndUntouched(folder, folder.Path("folder"), "it is a folder");
}

TEST(OutputTarget, ACharacterDeviceIsWrittenDirectly) {
  if (!std::filesystem::is_character_file("/dev/null")) GTEST_SKIP() << "no /dev/null here";
  const Status written = WriteOutput("/dev/null");
  EXPECT_TRUE(written.ok()) << written.error();
  // /dev/null must still be a character device and not have been replaced by a regular file
  // holding the bytes.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// The temporary name must not add to the target's: a name of 255 bytes is still a valid name.
TEST(OutputTarget, NamesUpToTheSystemsLimitWork) {
  // Each length gets a fresh folder, and afterwards only the target name may remain, so no
  // temporary file is left behind.
  for (const std::size_t length : {248u, 251u, 255u}) {
    TempFolder folder;
    const std::string name(length, 'n');
    const Status written = WriteOutput(folder.Path(name));
    ASSERT_TRUE(written.ok()) << length << ": " << written.error();
    EXPECT_EQ(ReadFile(folder.Path(name)), kNew);
    EXPECT_EQ(folder.Names(), std::set<std::string>{name});
  }
}

TEST(InputPath, OpensOnlyRegularFilesAndNeverWaitsOnAFifo) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
  InputFile input;
  const Status opened = input.Open(folder.Path("fifo"));
  EXPECT_FALSE(opened.ok());
  EXPECT_EQ(opened.error(),
            "cannot open " + folder.Path("fifo") + ": it is a FIFO, not a regular file");
}

}  // namespace
}  // namespace zelvane
