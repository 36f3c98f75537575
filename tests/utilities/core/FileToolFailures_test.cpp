// Every file tool against the ways a write can go wrong: the inputs must stay byte for byte as
// they were, and no partial output may be left behind.
#include "tests/support/TestFiles.h"
#include "utilities/core/IpsPatch.h"
#include "utilities/core/LockOn.h"
#include "utilities/core/SmdBin.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <map>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::RecordingProgress;
using test::TempFolder;
using test::WriteFile;

// One file tool under test: how to lay out its inputs in a fresh folder, how to spoil them, how to
// run it on a chosen target, and the status text it reports only on success.
struct Tool {
  const char* name;
  std::vector<std::string> sources;  // file names; the first is the one the rows remove or reuse
  std::function<void(const TempFolder&)> make;
  // For lockon, spoiling removes COMBINE.DAT. That case then differs from a missing first source
  // only in which file is gone and in the existing target.
  std::function<void(const TempFolder&)> spoil;  // makes the inputs unusable
  std::function<Status(const TempFolder&, const std::string&, ProgressReporter&)> run;
  const char* successText;
};

// An SMD image of the given number of blocks: the header from MakeSmdHeader, then patterned data
// filling every block after it.
Bytes SmdOf(std::size_t blocks) {
  Bytes smd(kSmdHeaderSize + blocks * kSmdBlockSize, 0);
  const Bytes header = MakeSmdHeader(blocks);
  std::copy(header.begin(), header.end(), smd.begin());
  const Bytes body = Pattern(blocks * kSmdBlockSize);
  std::copy(body.begin(), body.end(), smd.begin() + kSmdHeaderSize);
  return smd;
}

// A complete small IPS patch. The ips spoil step keeps all but its last five bytes, so the patch
// no longer ends with the EOF marker.
const Bytes kIps = {'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0, 1, 0x99, 'E', 'O', 'F'};

const Tool kTools[] = {
    {"smd2bin",
     {"in.smd"},
     [](const TempFolder& f) { WriteFile(f.Path("in.smd"), SmdOf(2)); },
     [](const TempFolder& f) { WriteFile(f.Path("in.smd"), Bytes(600, 1)); },
     [](const TempFolder& f, const std::string& target, ProgressReporter& p) {
       return ConvertSmdToBin(f.Path("in.smd"), target, p);
     },
     "SMD File converted successfully."},
    {"bin2smd",
     {"in.bin"},
     [](const TempFolder& f) { WriteFile(f.Path("in.bin"), Pattern(2 * kSmdBlockSize)); },
     [](const TempFolder& f) { WriteFile(f.Path("in.bin"), Pattern(kSmdBlockSize + 1)); },
     [](const TempFolder& f, const std::string& target, ProgressReporter& p) {
       return ConvertBinToSmd(f.Path("in.bin"), target, p);
     },
     "BIN File converted successfully."},
    {"ips",
     {"rom.bin", "hack.ips"},
     [](const TempFolder& f) {
       WriteFile(f.Path("rom.bin"), Pattern(0x1000));
       WriteFile(f.Path("hack.ips"), kIps);
     },
     [](const TempFolder& f) {
       WriteFile(f.Path("hack.ips"), Bytes(kIps.begin(), kIps.end() - 5));
     },
     [](const TempFolder& f, const std::string& target, ProgressReporter& p) {
       return ApplyIpsPatch(f.Path("rom.bin"), f.Path("hack.ips"), target, p);
     },
     "ROM Patched."},
    {"lockon",
     {"sk.bin", "s2.bin", "COMBINE.DAT"},
     [](const TempFolder& f) {
       WriteFile(f.Path("sk.bin"), Pattern(0x8000, 1));
       WriteFile(f.Path("s2.bin"), Pattern(0x8000, 2));
       WriteFile(f.Path("COMBINE.DAT"), Pattern(0x800, 3));
     },
     [](const TempFolder& f) { std::filesystem::remove(f.Path("COMBINE.DAT")); },
     [](const TempFolder& f, const std::string& target, ProgressReporter& p) {
       return CreateLockOnRom(
           {f.Path("sk.bin"), f.Path("s2.bin"), "S2", f.Path("COMBINE.DAT"), target}, p);
     },
     "ROM combination complete."},
};

// Each way a run is set up to fail. The sources list decides which file the source cases touch, so
// for one-input tools the first and the last source are the same file.
enum class Failure {
  MissingSource,
  SpoiledSourceKeepsTheOldTarget,
  TargetIsTheSource,
  TargetIsTheLastSource,
  TargetThroughDotDot,
  TargetThroughHardLink,
  TargetThroughSymbolicLink,
  DeviceFullTarget,
  UnwritableFolder,
  FifoSource,
  FifoLastSource,
  FifoTarget,
  ReadOnlyTarget,
};

// Gives each failure a name for the generated test names; "?" is returned only for a value outside
// the enum.
const char* NameOf(Failure failure) {
  switch (failure) {
    case Failure::MissingSource:
      return "MissingSource";
    case Failure::SpoiledSourceKeepsTheOldTarget:
      return "SpoiledSourceKeepsTheOldTarget";
    case Failure::TargetIsTheSource:
      return "TargetIsTheSource";
    case Failure::TargetIsTheLastSource:
      return "TargetIsTheLastSource";
    case Failure::TargetThroughDotDot:
      return "TargetThroughDotDot";
    case Failure::TargetThroughHardLink:
      return "TargetThroughHardLink";
    case Failure::TargetThroughSymbolicLink:
      return "TargetThroughSymbolicLink";
    case Failure::DeviceFullTarget:
      return "DeviceFullTarget";
    case Failure::UnwritableFolder:
      return "UnwritableFolder";
    case Failure::FifoSource:
      return "FifoSource";
    case Failure::FifoLastSource:
      return "FifoLastSource";
    case Failure::FifoTarget:
      return "FifoTarget";
    case Failure::ReadOnlyTarget:
      return "ReadOnlyTarget";
  }
  return "?";
}

// The contents of every regular file under the folder, keyed by path, so a changed input or a
// leftover output shows as a difference. FIFOs and folders are not regular files and are left out
// here.
std::map<std::string, Bytes> Snapshot(const TempFolder& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Root())) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path().string());
  }
  return files;
}

class FileToolFailure : public testing::TestWithParam<std::tuple<int, Failure>> {};

TEST_P(FileToolFailure, LeavesInputsAndNoPartialOutput) {
  const Tool& tool = kTools[std::get<0>(GetParam())];
  const Failure failure = std::get<1>(GetParam());
  TempFolder folder;
  tool.make(folder);
  // The first source is the file that the removal, link and dot-dot cases aim at.
  const std::string first = folder.Path(tool.sources.front());
  std::string target = folder.Path("target");
  switch (failure) {
    case Failure::MissingSource:
      std::filesystem::remove(first);
      break;
    case Failure::SpoiledSourceKeepsTheOldTarget:
      tool.spoil(folder);
      // An existing target that the failed run must leave untouched.
      WriteFile(target, Bytes(100, 0x42));
      break;
    case Failure::TargetIsTheSource:
      target = first;
      break;
    case Failure::TargetIsTheLastSource:
      target = folder.Path(tool.sources.back());
      break;
    case Failure::TargetThroughDotDot:
      std::filesystem::create_directory(folder.Path("sub"));
      // A different path string for the same file, so a plain comparison of the two names would
      // not notice that the target is an input.
      target = folder.Path("sub/../" + tool.sources.front());
      break;
    case Failure::TargetThroughHardLink:
      // Both names then reach one file, so writing through the target would change the input.
      std::filesystem::create_hard_link(first, target);
      break;
    case Failure::TargetThroughSymbolicLink:
      std::filesystem::create_symlink(first, target);
      break;
    case Failure::DeviceFullTarget:
      if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
      // Every write to this device fails for lack of space, so the output can never be completed.
      target = "/dev/full";
      break;
    case Failure::UnwritableFolder:
      if (::geteuid() == 0) {
        // Root may write into any ordinary folder, but not create files in /proc.
        if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no /proc here";
        target = "/proc/zelvane-unwritable-target.bin";
        break;
      }
      // Read and search permission but no write permission, so nothing can be created inside it.
      std::filesystem::create_directory(folder.Path("locked"));
      std::filesystem::permissions(folder.Path("locked"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
      target = folder.Path("locked/target");
      break;
    case Failure::FifoSource:  // nobody writes to it: opening it must not wait
      std::filesystem::remove(first);
      // With no writer, a blocking open for reading would wait forever, so the tool must fail
      // without hanging.
      ASSERT_EQ(::mkfifo(first.c_str(), 0600), 0);
      break;
    case Failure::FifoLastSource:  // the patch, COMBINE.DAT
      // For ips this is the patch and for lockon COMBINE.DAT; for the converters it is their only
      // input.
      std::filesystem::remove(folder.Path(tool.sources.back()));
      ASSERT_EQ(::mkfifo(folder.Path(tool.sources.back()).c_str(), 0600), 0);
      break;
    case Failure::FifoTarget:
      // A FIFO already sits at the target path; the run must fail and leave it in place.
      ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
      break;
    case Failure::ReadOnlyTarget:  // without any write bit, so also for root
      WriteFile(target, Bytes(100, 0x42));
      // Only the owner read bit remains, and the file must keep its 100 bytes.
      std::filesystem::permissions(target, std::filesystem::perms::owner_read);
      break;
  }
  // Taken after the failure is set up, so only changes made by the run itself count.
  const auto files = Snapshot(folder);
  const auto names = folder.Names();
  RecordingProgress progress;
  const Status result = tool.run(folder, target, progress);

  ASSERT_FALSE(result.ok());
  EXPECT_FALSE(result.error().empty());
  // The last status is the error itself, with the prefix the progress reporter shows.
  EXPECT_EQ(progress.statuses.back(), "Error: " + result.error());
  EXPECT_EQ(std::count(progress.statuses.begin(), progress.statuses.end(), tool.successText), 0);
  // Progress must end at zero after the failure.
  EXPECT_EQ(progress.values.back(), 0);
  EXPECT_EQ(Snapshot(folder), files);
  // Same names as before, so no temporary or partial output file is left.
  EXPECT_EQ(folder.Names(), names);
}

// Every tool is crossed with every failure, and the tests are named tool_failure, such as
// ips_FifoTarget.
INSTANTIATE_TEST_SUITE_P(
    Tools, FileToolFailure,
    testing::Combine(testing::Range(0, static_cast<int>(std::size(kTools))),
                     testing::Values(Failure::MissingSource,
                                     Failure::SpoiledSourceKeepsTheOldTarget,
                                     Failure::TargetIsTheSource, Failure::TargetIsTheLastSource,
                                     Failure::TargetThroughDotDot, Failure::TargetThroughHardLink,
                                     Failure::TargetThroughSymbolicLink, Failure::DeviceFullTarget,
                                     Failure::UnwritableFolder, Failure::FifoSource,
                                     Failure::FifoLastSource, Failure::FifoTarget,
                                     Failure::ReadOnlyTarget)),
    [](const auto& info) {
      return std::string(kTools[std::get<0>(info.param)].name) + "_" +
             NameOf(std::get<1>(info.param));
    });

}  // namespace
}  // namespace zelvane
