// Patches over images of several hundred KiB: the source is read in pieces while the actions run
// and the target written from a second thread behind them, so every action must find the source
// bytes it reads, and none may write over source bytes not yet checksummed.
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/BpsTestPatch.h"
#include "utilities/core/BpsPatch.h"

#include <gtest/gtest.h>

#include <functional>

namespace zelvane {
namespace {

using test::BpsTestPatch;
using test::Pattern;

constexpr std::size_t kKiB = 1024;

// Builds a patch and, byte by byte as the format defines the actions, the target it makes.
struct Script {
  Script(Bytes from, std::size_t targetSize)
      : source(std::move(from)), patch(source.size(), targetSize) {}
  Script& SourceRead(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) target.push_back(source.at(target.size()));
    patch.SourceRead(n);
    return *this;
  }
  Script& TargetRead(const Bytes& data) {
    target.insert(target.end(), data.begin(), data.end());
    patch.TargetRead(data);
    return *this;
  }
  Script& SourceCopy(std::size_t n, std::int64_t move) {
    Copy(source, sourceAt, n, move);
    patch.SourceCopy(n, move);
    return *this;
  }
  Script& TargetCopy(std::size_t n, std::int64_t move) {
    Copy(target, targetAt, n, move);
    patch.TargetCopy(n, move);
    return *this;
  }
  // One byte at a time, so that a copy from the target may repeat what it has just written.
  void Copy(const Bytes& from, std::int64_t& at, std::size_t n, std::int64_t move) {
    at += move;
    for (std::size_t i = 0; i < n; ++i) target.push_back(from.at(static_cast<std::size_t>(at++)));
  }
  Bytes source;
  Bytes target;
  BpsTestPatch patch;
  std::int64_t sourceAt = 0;
  std::int64_t targetAt = 0;
};

struct LargeCase {
  const char* name;
  std::function<Script()> script;
};

void PrintTo(const LargeCase& c, std::ostream* os) {
  *os << c.name;
}

const LargeCase kCases[] = {
    {"OneTargetReadOverAWholeSource",
     [] {
       return std::move(
           Script(Pattern(1100 * kKiB, 1), 1100 * kKiB).TargetRead(Pattern(1100 * kKiB, 2)));
     }},
    {"CopiesFromFarAheadOfTheWritingPosition",
     [] {
       Script s(Pattern(1200 * kKiB, 3), 1200 * kKiB);
       s.SourceRead(1000).SourceCopy(100 * kKiB, 1100 * kKiB).TargetRead(Pattern(300 * kKiB, 4));
       const std::size_t rest = 1200 * kKiB - s.target.size();
       return std::move(s.SourceCopy(rest, -static_cast<std::int64_t>(1200 * kKiB)));
     }},
    {"CopiesFromSourceBytesAlreadyWrittenOver",
     [] {
       Script s(Pattern(900 * kKiB, 5), 900 * kKiB);
       s.TargetRead(Pattern(600 * kKiB, 6)).SourceCopy(300 * kKiB, 7);
       return s;
     }},
    {"TargetCopiesAcrossPieces",
     [] {
       Script s(Pattern(800 * kKiB, 7), 800 * kKiB);
       s.SourceRead(255 * kKiB)
           .TargetCopy(2 * kKiB, 255 * kKiB - 1)
           .TargetCopy(300 * kKiB, -static_cast<std::int64_t>(300));
       s.TargetCopy(800 * kKiB - s.target.size(), 5);
       return s;
     }},
    {"ATargetShorterThanItsSource",
     [] {
       Script s(Pattern(1100 * kKiB, 8), 300 * kKiB);
       return std::move(s.SourceRead(100 * kKiB).TargetRead(Pattern(200 * kKiB, 9)));
     }},
    {"ATargetLongerThanItsSource",
     [] {
       Script s(Pattern(300 * kKiB, 10), 1100 * kKiB);
       s.SourceRead(300 * kKiB).TargetRead(Pattern(500 * kKiB, 11)).SourceCopy(300 * kKiB, 0);
       return s;
     }},
};

class BpsLargeApply : public testing::TestWithParam<LargeCase> {
 protected:
  Status ApplyToFile(const Bytes& source, const Bytes& patch, const std::string& out) {
    test::WriteFile(folder_.Path("rom.bin"), source);
    test::WriteFile(folder_.Path("hack.bps"), patch);
    SilentProgress quiet;
    return ApplyBpsPatch(folder_.Path("rom.bin"), folder_.Path("hack.bps"), out, {}, quiet);
  }
  test::TempFolder folder_;
};

TEST_P(BpsLargeApply, MakesTheTargetInMemoryAndOnDisk) {
  const Script s = GetParam().script();
  const Bytes patch = s.patch.Finish(s.source, s.target);
  MemorySource from(patch);
  SilentProgress quiet;
  Bytes target;
  const Status inMemory = ApplyBpsImage(from, s.source, target, {}, quiet);
  ASSERT_TRUE(inMemory.ok()) << inMemory.error();
  EXPECT_TRUE(target == s.target);
  const Status onDisk = ApplyToFile(s.source, patch, folder_.Path("out.bin"));
  ASSERT_TRUE(onDisk.ok()) << onDisk.error();
  EXPECT_TRUE(test::ReadFile(folder_.Path("out.bin")) == s.target);
}

// A source of the right size with its last byte changed is found out although no action reads
// that byte, and nothing is left behind.
TEST_P(BpsLargeApply, AWrongSourceOfTheRightSizeMakesNothing) {
  const Script s = GetParam().script();
  Bytes wrong = s.source;
  wrong.back() ^= 0x5A;
  test::WriteFile(folder_.Path("out.bin"), {1, 2, 3});
  const Status result =
      ApplyToFile(wrong, s.patch.Finish(s.source, s.target), folder_.Path("out.bin"));
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("the patch is for another ROM"), std::string::npos)
      << result.error();
  EXPECT_EQ(test::ReadFile(folder_.Path("out.bin")), (Bytes{1, 2, 3}));
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"rom.bin", "hack.bps", "out.bin"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BpsLargeApply, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The output's folder cannot be made into: still the wrong ROM is what the user hears of first,
// and a right one hears of the output.
TEST(BpsLargeApplyFailures, TheSourcesFaultComesBeforeTheOutputs) {
  const Bytes source = Pattern(600 * kKiB, 14);
  Script s(source, source.size());
  s.SourceRead(100).TargetRead(Pattern(1000, 15)).SourceCopy(source.size() - 1100, 1100);
  test::TempFolder folder;
  test::WriteFile(folder.Path("hack.bps"), s.patch.Finish(s.source, s.target));
  Bytes wrong = source;
  wrong[300 * kKiB] ^= 1;
  const std::string out = folder.Path("rom.bin") + "/out.bin";  // under a file, not a folder
  for (const bool right : {false, true}) {
    test::WriteFile(folder.Path("rom.bin"), right ? source : wrong);
    SilentProgress quiet;
    const Status result =
        ApplyBpsPatch(folder.Path("rom.bin"), folder.Path("hack.bps"), out, {}, quiet);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().find("the patch is for another ROM") != std::string::npos, !right)
        << result.error();
    EXPECT_EQ(result.error().find("out.bin") != std::string::npos, right) << result.error();
  }
}

// A patch cut short after many actions: the writer behind them stops, and no file is left.
TEST(BpsLargeApplyFailures, ADamagedPatchLeavesNoFileWhateverWasWritten) {
  const Bytes source = Pattern(1100 * kKiB, 12);
  Script s(source, source.size());
  s.TargetRead(Pattern(source.size(), 13));
  Bytes patch = s.patch.Finish(s.source, s.target);
  test::TempFolder folder;
  test::WriteFile(folder.Path("rom.bin"), source);
  for (const std::size_t keep : {patch.size() - 1, patch.size() / 2}) {
    test::WriteFile(folder.Path("hack.bps"),
                    Bytes(patch.begin(), patch.begin() + static_cast<std::ptrdiff_t>(keep)));
    SilentProgress quiet;
    const Status result = ApplyBpsPatch(folder.Path("rom.bin"), folder.Path("hack.bps"),
                                        folder.Path("out.bin"), {}, quiet);
    EXPECT_FALSE(result.ok()) << keep;
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"rom.bin", "hack.bps"})) << keep;
  }
}

}  // namespace
}  // namespace zelvane
