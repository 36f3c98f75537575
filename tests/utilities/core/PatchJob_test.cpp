// Applying patches from files: UPS among the others, the header checksum fixed in the output, the
// clash told to the caller, and the inputs that are refused before anything is written.
#include "catalog/RomChecksum.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/BpsTestPatch.h"
#include "tests/utilities/core/UpsTestPatch.h"
#include "utilities/core/PatchApply.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::WriteFile;

// A 0x800-byte ROM, written anew as rom.bin by the fixture's constructor for each test.
const Bytes kRom = Pattern(0x800, 7);

// The image is taken by value, so each call edits its own copy of kRom or of the image passed in.
Bytes With(std::size_t at, std::uint8_t value, Bytes image = kRom) {
  image[at] = value;
  return image;
}

// Builds a one-record IPS patch that writes a single byte. The first of the three offset bytes is
// always 0, so offsets must stay below 0x10000. The size field is 1.
Bytes Ips(std::uint32_t offset, std::uint8_t value) {
  return {'P',
          'A',
          'T',
          'C',
          'H',
          0,
          static_cast<std::uint8_t>(offset >> 8),
          static_cast<std::uint8_t>(offset),
          0,
          1,
          value,
          'E',
          'O',
          'F'};
}

class PatchJobs : public testing::Test {
 protected:
  PatchJobs() { WriteFile(Path("rom.bin"), kRom); }
  std::string Path(const std::string& name) const { return folder.Path(name); }
  // Fields in order are the ROM path, the patch list and the output path, all inside the temporary
  // folder.
  PatchJob Job(std::vector<std::string> patches) {
    PatchJob job{Path("rom.bin"), {}, Path("out.bin")};
    for (const std::string& p : patches) job.patches.push_back(Path(p));
    return job;
  }
  test::TempFolder folder;
  test::RecordingProgress progress;
};

TEST_F(PatchJobs, UpsAppliesAloneAndBesideOtherKinds) {
  // The grown copy is 0x900 bytes, with 0x700 set to 0x11 and a tail of 0x22.
  const Bytes grown = [] {
    Bytes b = With(0x700, 0x11);
    b.resize(0x900, 0x22);
    return b;
  }();
  WriteFile(Path("a.ups"), test::UpsPatchOf(kRom, grown));
  WriteFile(Path("b.ips"), Ips(0x10, 0x33));
  ASSERT_TRUE(ApplyPatches(Job({"a.ups"}), progress).ok());
  EXPECT_EQ(ReadFile(Path("out.bin")), grown);
  // The IPS applies after the UPS, so its byte at 0x10 lands on the grown image.
  ASSERT_TRUE(ApplyPatches(Job({"a.ups", "b.ips"}), progress).ok());
  EXPECT_EQ(ReadFile(Path("out.bin")), With(0x10, 0x33, grown));
  EXPECT_EQ(ReadFile(Path("rom.bin")), kRom);
}

TEST_F(PatchJobs, FixesTheHeaderChecksumOfTheOutputOnly) {
  WriteFile(Path("a.ips"), Ips(0x300, 0x44));
  // Reads 0x400 bytes, writes one byte, then reads the remaining 0x800 - 0x401 = 0x3FF. The target
  // is 0x800 bytes with 0x400 set to 0x55.
  WriteFile(Path("b.bps"), test::BpsTestPatch(kRom.size(), kRom.size())
                               .SourceRead(0x400)
                               .TargetRead({0x55})
                               .SourceRead(kRom.size() - 0x401)
                               .Finish(kRom, With(0x400, 0x55)));
  WriteFile(Path("c.ups"), test::UpsPatchOf(kRom, With(0x500, 0x66)));
  // Each patch alone, then all three together, each time with fixChecksum set.
  for (const auto& patches : std::vector<std::vector<std::string>>{
           {"a.ips"}, {"b.bps"}, {"c.ups"}, {"a.ips", "b.bps", "c.ups"}}) {
    PatchJob job = Job(patches);
    job.fixChecksum = true;
    ASSERT_TRUE(ApplyPatches(job, progress).ok()) << patches[0] << ": " << progress.statuses.back();
    RomChecksum checksum;
    ASSERT_TRUE(ReadRomChecksum(Path("out.bin"), checksum).ok());
    EXPECT_TRUE(checksum.ok()) << patches[0];
    EXPECT_EQ(progress.statuses.back().rfind("ROM Patched; header checksum set to ", 0), 0u)
        << progress.statuses.back();
  }
  EXPECT_EQ(ReadFile(Path("rom.bin")), kRom);
  // A 0x100-byte image. out.bin is removed first, so the last check shows that the failed job
  // wrote nothing.
  WriteFile(Path("tiny.bin"), Bytes(0x100, 0));
  WriteFile(Path("low.ips"), Ips(0x10, 0x01));
  PatchJob tiny = Job({"low.ips"});
  tiny.rom = Path("tiny.bin");
  tiny.fixChecksum = true;
  std::filesystem::remove(Path("out.bin"));
  EXPECT_FALSE(ApplyPatches(tiny, progress).ok()) << "an image too short to hold the checksum";
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
}

TEST_F(PatchJobs, TellsTheClashWhetherOrNotOverlapsAreAllowed) {
  WriteFile(Path("a.ips"), Ips(0x120, 0x01));
  WriteFile(Path("b.ips"), Ips(0x120, 0x02));
  std::optional<PatchClash> clash;
  // Both patches set 0x120, to different values. Without allowOverlap the job is refused, the
  // clash names the two paths in list order, and no output appears.
  const Status refused = ApplyPatches(Job({"a.ips", "b.ips"}), progress, &clash);
  ASSERT_FALSE(refused.ok());
  ASSERT_TRUE(clash.has_value());
  EXPECT_EQ(clash->earlier, Path("a.ips"));
  EXPECT_EQ(clash->later, Path("b.ips"));
  EXPECT_EQ(clash->offset, 0x120u);
  EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
  PatchJob allowed = Job({"a.ips", "b.ips"});
  allowed.allowOverlap = true;
  ASSERT_TRUE(ApplyPatches(allowed, progress, &clash).ok());
  EXPECT_TRUE(clash.has_value());
  // With overlaps allowed, the later patch's 0x02 wins.
  EXPECT_EQ(ReadFile(Path("out.bin")), With(0x120, 0x02));
}

TEST_F(PatchJobs, RefusesBadInputsAndWritesNothing) {
  WriteFile(Path("a.ips"), Ips(0x10, 0x01));
  std::filesystem::create_symlink(Path("a.ips"), Path("link.ips"));
  std::filesystem::create_directory(Path("folder"));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  // Sparse files: large on paper, nothing on disk.
  const std::pair<const char*, Bytes> huge[] = {{"huge.ups", {'U', 'P', 'S', '1'}},
                                                {"huge.ips", {'P', 'A', 'T', 'C', 'H'}}};
  for (const auto& [name, start] : huge) {
    WriteFile(Path(name), start);
    // Each file is stretched to 256 MiB + 1 bytes, one past the limit, without writing that data.
    ASSERT_EQ(::truncate(Path(name).c_str(), (256ll << 20) + 1), 0);
  }
  // Its header declares a 1 << 30 byte target, and the refusal names that size.
  WriteFile(Path("big.bps"),
            test::BpsTestPatch(kRom.size(), 1ull << 30).SourceRead(1).Finish(kRom, {}));
  struct Case {
    const char* name;
    std::vector<std::string> patches;
    std::string error;
  };
  const Case cases[] = {
      {"same patch twice",
       {"a.ips", "a.ips"},
       Path("a.ips") + " is in the patch list twice (also as " + Path("a.ips") + ")"},
      {"same patch through a link",
       {"a.ips", "link.ips"},
       Path("link.ips") + " is in the patch list twice"},
      {"the ROM as a patch", {"a.ips", "rom.bin"}, Path("rom.bin") + " is the ROM itself"},
      {"folder", {"folder"}, "cannot open " + Path("folder")},
      {"FIFO", {"a.ips", "fifo"}, "cannot open " + Path("fifo")},
      {"UPS over 256 MiB", {"huge.ups"}, Path("huge.ups") + " is larger than 256 MiB"},
      {"IPS over 256 MiB among several",
       {"a.ips", "huge.ips"},
       Path("huge.ips") + " is larger than 256 MiB"},
      {"BPS target over 256 MiB", {"big.bps"}, "the patched ROM would be 1073741824 bytes"},
  };
  // Errors are matched as substrings, and each refusal must leave no out.bin.
  for (const Case& c : cases) {
    const Status result = ApplyPatches(Job(c.patches), progress);
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_NE(result.error().find(c.error), std::string::npos) << c.name << ": " << result.error();
    EXPECT_FALSE(std::filesystem::exists(Path("out.bin"))) << c.name;
  }
  // Nothing but the inputs remains in the folder, so no partial output is left behind.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"rom.bin", "a.ips", "link.ips", "folder", "fifo",
                                                   "huge.ups", "huge.ips", "big.bps"}));
}

}  // namespace
}  // namespace zelvane
