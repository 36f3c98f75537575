// A large original is sorted on a thread of its own while the caller reports how it goes; a stop
// thrown from the report leaves the sorting to finish on its own copy, whatever becomes of the
// caller's bytes.
#include "utilities/core/BpsMatch.h"
#include "tests/support/TestFiles.h"
#include "utilities/core/BpsCreate.h"
#include "utilities/core/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvane {
namespace {

struct Stopped {};

// Noise with long runs of zeros in it, as in a ROM: the sorting takes a while.
Bytes LargeOriginal() {
  Bytes bytes = test::Pattern(3 << 20, 5);
  for (std::size_t at = 0; at < bytes.size(); at += 0x10000)
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 0x2000, 0);
  return bytes;
}

// Pieces of the original, some changed, and what the index finds for them.
std::vector<std::uint64_t> Probe(const SourceIndex& index, const Bytes& original) {
  std::vector<std::uint64_t> found;
  for (std::size_t at = 0x123; at + 64 < original.size(); at += 0x31415) {
    Bytes piece(original.begin() + static_cast<std::ptrdiff_t>(at),
                original.begin() + static_cast<std::ptrdiff_t>(at + 64));
    piece[40] ^= 1;
    const BpsMatch match = index.Longest(piece);
    found.insert(found.end(), {match.offset, match.length});
  }
  return found;
}

TEST(BpsSourceIndex, SortedApartItFindsWhatSortedInPlaceFindsAndTellsHowItGoes) {
  const Bytes original = LargeOriginal();
  std::vector<double> told;
  const SourceIndex apart(original, [&told](double done) { told.push_back(done); });
  const SourceIndex here(original);
  EXPECT_EQ(Probe(apart, original), Probe(here, original));
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front(), 0.0);
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_LT(told.back(), 1.0);
}

TEST(BpsSourceIndex, AStopDuringTheSortingLeavesTheCallersBytesFree) {
  auto original = std::make_unique<Bytes>(LargeOriginal());
  const Bytes kept = *original;
  EXPECT_THROW(SourceIndex(*original, [](double) { throw Stopped{}; }), Stopped);
  // The abandoned sorting works on its own copy: the caller's bytes may go at once.
  std::fill(original->begin(), original->end(), 0xEE);
  original.reset();
  const SourceIndex again(kept, [](double) {});
  EXPECT_EQ(Probe(again, kept), Probe(SourceIndex(kept), kept));
}

TEST(BpsCreateProgress, TheBarMovesThroughTheSortingAndTheWalkWithinTheRange) {
  const Bytes original = LargeOriginal();
  Bytes modified = original;
  for (std::size_t at = 0x1000; at < modified.size(); at += 0x4000) modified[at] ^= 0x5A;
  test::RecordingProgress progress;
  Bytes patch;
  ASSERT_TRUE(MakeBpsPatch(original, modified, patch, progress).ok());
  ASSERT_GE(progress.values.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
  EXPECT_GE(progress.values.front(), 0);
  EXPECT_LT(progress.values.back(), static_cast<std::int64_t>(modified.size()));
  // The walk reports from two thirds of the range on, once a mebibyte.
  const auto walked = std::count_if(progress.values.begin(), progress.values.end(), [&](auto v) {
    return v >= static_cast<std::int64_t>(modified.size() * 2 / 3);
  });
  EXPECT_EQ(walked, 2);
  Bytes quietly;
  SilentProgress quiet;
  ASSERT_TRUE(MakeBpsPatch(original, modified, quietly, quiet).ok());
  EXPECT_EQ(patch, quietly);
}

// A reporter that never throws: the stop is seen by asking, while the sorting still runs.
class AskedToStop final : public ProgressReporter {
 public:
  void SetStatusText(const std::string&) override {}
  void SetProgressRange(std::int64_t, std::int64_t) override {}
  void SetProgressValue(std::int64_t) override { reported = true; }
  bool StopRequested() override {
    ++asked;
    return reported;
  }
  bool reported = false;
  int asked = 0;
};

TEST(BpsCreateProgress, AStopAskedForWhileSortingEndsTheRunWithNoPatch) {
  const Bytes original = LargeOriginal();
  Bytes modified = original;
  modified[0x1234] ^= 0x5A;
  AskedToStop progress;
  Bytes patch;
  const Status made = MakeBpsPatch(original, modified, patch, progress);
  ASSERT_FALSE(made.ok());
  EXPECT_EQ(made.error(), kStoppedByUser);
  EXPECT_GT(progress.asked, 0);
  EXPECT_TRUE(patch.empty());
}

TEST(BpsSourceIndex, TheStopCheckIsAskedWhileSortingApart) {
  const Bytes original = LargeOriginal();
  EXPECT_THROW(SourceIndex(
                   original, [](double) {}, [] { return true; }),
               SortStopped);
}

}  // namespace
}  // namespace zelvane
