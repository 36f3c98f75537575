// Patches made from a pair of images must give the modified image back, through our own patcher
// and through a plain reading of the format, and must be as small as the format allows.
#include "utilities/core/IpsCreate.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/IpsPlanByByte.h"
#include "utilities/core/IpsPatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace zelvane {
namespace {

using test::Pattern;

// The format as any patcher reads it, written apart from ours: records, runs, "EOF", the cut.
Bytes ApplyPlainly(const Bytes& patch, Bytes image) {
  // Reading starts after the five bytes of "PATCH". number() reads width bytes, most significant
  // first, and moves p past them.
  std::size_t p = 5;
  auto number = [&](int width) {
    std::size_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | patch.at(p++);
    return v;
  };
  // Records run until the three bytes at p spell EOF, so a record whose offset bytes spell that
  // marker would end the patch early.
  while (!(patch.at(p) == 'E' && patch.at(p + 1) == 'O' && patch.at(p + 2) == 'F')) {
    const std::size_t offset = number(3);
    // A record is 3 offset bytes and 2 length bytes. A zero length means a run: 2 count bytes,
    // then one value. For example, 00 02 00 00 01 4E writes 0x4E at 0x200, which with the header
    // and EOF gives the 14-byte "one byte" patch.
    std::size_t length = number(2);
    const bool run = length == 0;
    if (run) length = number(2);
    // A record that reaches past the end grows the image with zeros.
    if (image.size() < offset + length) image.resize(offset + length, 0);
    for (std::size_t i = 0; i < length; ++i)
      image[offset + i] = run ? patch.at(p) : patch.at(p + i);
    p += run ? 1 : length;
  }
  p += 3;
  // Exactly three bytes after EOF give the new length to cut to; any other count is ignored.
  if (p + 3 == patch.size()) image.resize(number(3));
  return image;
}

// Builds a patch through the code under test and flags a failed build without stopping the test.
Bytes Make(const Bytes& original, const Bytes& modified) {
  Bytes patch;
  SilentProgress quiet;
  EXPECT_TRUE(MakeIpsPatch(original, modified, patch, quiet).ok());
  return patch;
}

// The smallest patch size by trying every cut into records (no length limits, small images).
std::size_t SmallestSize(const Bytes& original, const Bytes& modified) {
  // needed(i) marks the bytes a patch must write. These are the bytes that differ from the
  // original, counting bytes past its end as zero, plus the last byte of a grown image, since a
  // patcher grows the image only as far as a record reaches.
  const std::size_t n = modified.size();
  auto needed = [&](std::size_t i) {
    return modified[i] != (i < original.size() ? original[i] : 0) ||
           (n > original.size() && i + 1 == n);
  };
  // best[j] is the fewest record bytes that cover the needed bytes among the first j. An unneeded
  // byte may be skipped, or a record may cover i..j at 5 + (j - i) as plain bytes, or at 8 as a
  // run when all its bytes are equal.
  std::vector<std::size_t> best(n + 1, SIZE_MAX / 2);
  best[0] = 0;
  for (std::size_t j = 1; j <= n; ++j) {
    if (!needed(j - 1)) best[j] = best[j - 1];
    for (std::size_t i = 0; i < j; ++i) {
      const bool same = std::all_of(modified.begin() + i, modified.begin() + j,
                                    [&](std::uint8_t b) { return b == modified[i]; });
      best[j] = std::min(best[j], best[i] + std::min<std::size_t>(5 + j - i, same ? 8 : SIZE_MAX));
    }
  }
  // The header and EOF add 5 and 3, and a shorter image adds 3 for the cut: "cut short" gives 5 +
  // 0 + 3 + 3 = 11.
  return 5 + best[n] + 3 + (n < original.size() ? 3 : 0);
}

// One modification of the test image, with the exact patch size it must give.
struct Pair {
  const char* name;
  std::function<Bytes(const Bytes&)> modify;
  std::size_t expectedSize;  // 0: not fixed here
};

void PrintTo(const Pair& pair, std::ostream* out) {
  *out << pair.name;
}

// Copies the bytes in at the given offset, growing with zeros when they reach past the end.
Bytes With(Bytes b, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
  if (b.size() < at + bytes.size()) b.resize(at + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
  return b;
}

const Pair kPairs[] = {
    {"identical", [](Bytes b) { return b; }, 8},
    {"one byte", [](Bytes b) { return With(b, 0x200, {0x4E}); }, 14},
    {"two bytes four apart share a record",
     [](Bytes b) {
       // The six bytes from 0x300 to 0x305 as one record cost 5 + 6 = 11, less than two one-byte
       // records at 12.
       b[0x300] ^= 1, b[0x305] ^= 1;
       return b;
     },
     5 + 5 + 6 + 3},
    {"two bytes far apart",
     [](Bytes b) {
       b[0x300] ^= 1, b[0x400] ^= 1;
       return b;
     },
     5 + 12 + 3},
    {"a run",
     [](Bytes b) {
       std::fill(b.begin() + 0x1000, b.begin() + 0x1400, 0xFF);
       return b;
     },
     16},
    {"a run longer than one record",
     [](Bytes b) {
       // 0x10001 bytes: 0xFFFF go into one run of 8, then 2 bytes cost 5 + 2 = 7 rather than 8.
       std::fill(b.begin() + 0x1000, b.begin() + 0x11001, 0xFF);
       return b;
     },
     5 + 8 + 7 + 3},  // the last two bytes cost less as plain bytes than as a second run
    {"a long run, then plain bytes",
     [](Bytes b) {
       std::fill(b.begin() + 0x1000, b.begin() + 0x11002, 0xEE);
       for (std::size_t i = 0x11002; i < 0x11102; ++i) b[i] ^= 0x5A;
       return b;
     },
     5 + 8 + 5 + 3 + 0x100 + 3},  // the run's last three bytes join the plain record
    {"plain bytes longer than one record",
     [](Bytes b) {
       // The 0x10010 changed bytes split into 0xFFFF plus 0x11, giving two plain records.
       for (std::size_t i = 0x100; i < 0x100 + 0x10010; ++i) b[i] ^= 0x5A;
       return b;
     },
     5 + 5 + 0xFFFF + 5 + 0x11 + 3},
    {"cut short", [](Bytes b) { return Bytes(b.begin(), b.begin() + 0x8000); }, 11},
    {"cut to nothing", [](Bytes) { return Bytes(); }, 11},
    {"grown with zeros",
     [](Bytes b) {
       // Only the last added byte must be written, as a one-byte record of 6; the zeros before it
       // come from growing.
       b.resize(b.size() + 0x1000, 0);
       return b;
     },
     5 + 6 + 3},
    {"grown with data",
     [](Bytes b) {
       const Bytes more = Pattern(0x300, 7);
       b.insert(b.end(), more.begin(), more.end());
       return b;
     },
     5 + 5 + 0x300 + 3},
    {"a change at 454F46",
     [](Bytes b) {
       // No record may start at 0x454F46, so the expected 8 is a record begun one byte early that
       // carries three bytes. The last zero of the grown image costs 6.
       b.resize(0x460000, 0);
       return With(b, 0x454F46, {0x12, 0x34});
     },
     5 + 8 + 6 + 3},
    {"a run reaching past 454F46",
     [](Bytes b) {
       b.resize(0x460000, 0);
       // This run covers 0x454F46 from before it. Its size is left open, and only the record
       // limits and the applying are checked.
       std::fill(b.begin() + 0x454F46 - 0xFFFF, b.begin() + 0x454F46 + 0x20, 0x77);
       return b;
     },
     0},
};

class IpsCreatePairs : public ::testing::TestWithParam<Pair> {};

TEST_P(IpsCreatePairs, AppliesBackExactlyAndIsAsSmallAsExpected) {
  const Bytes original = Pattern(0x20000, 3);
  const Bytes modified = GetParam().modify(original);
  const Bytes patch = Make(original, modified);
  ASSERT_GE(patch.size(), 8u);
  EXPECT_TRUE(std::equal(patch.begin(), patch.begin() + 5, "PATCH"));
  EXPECT_EQ(ApplyPlainly(patch, original), modified);
  Bytes ours = original;
  SilentProgress quiet;
  ASSERT_TRUE(PatchImage(patch, ours, quiet).ok());
  EXPECT_EQ(ours, modified);
  if (GetParam().expectedSize != 0) EXPECT_EQ(patch.size(), GetParam().expectedSize);
  // Each planned record must keep its offset off the end marker. Its length must also be at least
  // one and fit in the 2 length bytes.
  for (const IpsRecord& r : PlanIpsRecords(original, modified, quiet)) {
    EXPECT_NE(r.offset, 0x454F46u) << "its offset would read as the end marker";
    EXPECT_GE(r.length, 1u);
    EXPECT_LE(r.length, 0xFFFFu);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, IpsCreatePairs, ::testing::ValuesIn(kPairs), [](const auto& info) {
  std::string name = info.param.name;
  // Test names may hold only letters, digits and underscores, so every other character becomes
  // '_'.
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name;
});

TEST(IpsCreate, NoPatchIsLargerThanTheBestCutIntoRecords) {
  // A fixed seed makes each round the same on every run. Bytes from 0..2 make runs and equal
  // neighbours common.
  std::mt19937 random(2026);
  for (int round = 0; round < 300; ++round) {
    const std::size_t size = 1 + random() % 40;
    Bytes original(size);
    for (auto& b : original) b = static_cast<std::uint8_t>(random() % 3);
    Bytes modified = original;
    const std::size_t change = random() % 7;  // up to three bytes shorter or longer
    // A change of 0..6 gives a length from size - 3 to size + 3, but never below 0.
    modified.resize(size + change >= 3 ? size + change - 3 : 0, 0);
    for (auto& b : modified) {
      if (random() % 3 == 0) b = static_cast<std::uint8_t>(random() % 3);
    }
    const Bytes patch = Make(original, modified);
    ASSERT_EQ(ApplyPlainly(patch, original), modified) << "round " << round;
    SilentProgress quiet;
    ASSERT_EQ(PlanIpsRecords(original, modified, quiet), test::PlanByteByByte(original, modified))
        << "round " << round;
    // This checks equality, not just "no larger": the patch must match the best cut found by
    // SmallestSize.
    ASSERT_EQ(patch.size(), SmallestSize(original, modified)) << "round " << round;
  }
}

// Larger pairs, shaped like the ones patchers are compared on, where most bytes are unchanged:
// the planner passes over those stretches and must still choose the very records that working
// through every byte chooses.
struct LargePair {
  const char* name;
  std::function<void(Bytes& original, Bytes& modified)> make;
};

// Makes count edits of 1..32 random bytes each. Starting below size - 40 keeps every edit inside
// the buffer.
void Scatter(Bytes& b, int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  for (int i = 0; i < count; ++i) {
    const std::size_t at = random() % (b.size() - 40);
    for (std::size_t k = 0, n = 1 + random() % 32; k < n; ++k)
      b[at + k] = static_cast<std::uint8_t>(random());
  }
}

const LargePair kLargePairs[] = {
    {"scattered edits", [](Bytes&, Bytes& m) { Scatter(m, 500, 1); }},
    {"single bytes a few apart",
     [](Bytes&, Bytes& m) {
       // Changes at 0, 3 and 9 within each 4 KiB block leave gaps of 2 and 5 unchanged bytes,
       // which the planner must either join or skip.
       for (std::size_t at = 0x1000; at < 0x80000; at += 0x1000)
         m[at] ^= 0xFF, m[at + 3] ^= 0x55, m[at + 9] ^= 0x0F;
     }},
    {"runs over noise",
     [](Bytes&, Bytes& m) {
       std::fill(m.begin() + 0x2000, m.begin() + 0x12000, 0xFF);
       std::fill(m.begin() + 0x40000, m.begin() + 0x40400, 0x00);
     }},
    {"moved blocks",
     [](Bytes& o, Bytes& m) {
       std::copy(o.begin() + 0x80000, o.begin() + 0xA0000, m.begin() + 0x10000);
       std::copy(o.begin() + 0x1000, o.begin() + 0x5000, m.begin() + 0xC0000);
     }},
    {"grown",
     [](Bytes& o, Bytes& m) {
       // 0x20000 bytes of one value, then a copy of the original's start, both past its old end.
       m.insert(m.end(), 0x20000, 0xEE);
       m.insert(m.end(), o.begin(), o.begin() + 0x8000);
     }},
    {"grown with zeros and a last zero", [](Bytes&, Bytes& m) { m.resize(m.size() + 0x30001); }},
    {"shrunk", [](Bytes&, Bytes& m) { m.resize(0xA0000); }},
    {"shrunk and edited",
     [](Bytes&, Bytes& m) {
       m.resize(0x9FFF3);
       Scatter(m, 50, 2);
     }},
    {"a change at 454F46",
     [](Bytes&, Bytes& m) {
       m.resize(0x460000);
       m[0x454F46] = 0x12, m[0x454F47] = 0x34;
     }},
    {"a change just before 454F46",
     [](Bytes& o, Bytes& m) {
       // Both images are padded with 0x33, so only the two set bytes differ, and both lie just
       // below the marker offset.
       o.resize(0x460000, 0x33), m.resize(0x460000, 0x33);
       m[0x454F40] = 0x12, m[0x454F45] = 0x33 ^ 1;
     }},
    {"runs meeting unchanged bytes of their own value",
     [](Bytes& o, Bytes& m) {
       std::fill(o.begin() + 0x20000, o.begin() + 0x60000, 0xFF);  // padding
       std::fill(m.begin() + 0x20000, m.begin() + 0x60000, 0xFF);
       std::fill(m.begin() + 0x10000, m.begin() + 0x20010, 0xFF);  // a run into it
       std::fill(m.begin() + 0x5FFF0, m.begin() + 0x70000, 0xFF);  // and out of it
       m[0x40000] = 0xFE;                                          // alone within it
     }},
    {"short repeats and gaps of every length",
     [](Bytes& o, Bytes& m) {
       std::mt19937 random(3);
       for (std::size_t at = 0x100; at + 64 < m.size() && at < 0x40000; at += 8 + random() % 24) {
         const std::uint8_t b = static_cast<std::uint8_t>(random() % 4);
         std::fill(o.begin() + at, o.begin() + at + 9, b);
         std::fill(m.begin() + at, m.begin() + at + 9, b);
         if (random() % 3 == 0) m[at + random() % 12] = b ^ 1;
       }
     }},
    {"the first and the last byte", [](Bytes&, Bytes& m) { m.front() ^= 1, m.back() ^= 1; }},
};

void PrintTo(const LargePair& pair, std::ostream* out) {
  *out << pair.name;
}

class IpsCreateLargePairs : public ::testing::TestWithParam<LargePair> {};

TEST_P(IpsCreateLargePairs, ChoosesTheRecordsWorkingThroughEveryByteChooses) {
  Bytes original = Pattern(0x100000, 9);
  Bytes modified = original;
  GetParam().make(original, modified);
  SilentProgress quiet;
  const std::vector<IpsRecord> records = PlanIpsRecords(original, modified, quiet);
  // The planner must give the same records as the reference that visits every byte, and the built
  // patch must apply back exactly.
  EXPECT_EQ(records, test::PlanByteByByte(original, modified));
  EXPECT_EQ(ApplyPlainly(Make(original, modified), original), modified);
}

INSTANTIATE_TEST_SUITE_P(Pairs, IpsCreateLargePairs, ::testing::ValuesIn(kLargePairs),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                               '_');
                           return name;
                         });

TEST(IpsCreate, ReportsEachMebibyteItPasses) {
  const Bytes original = Pattern(0x380000, 4);
  Bytes modified = original;
  modified[0x200000] ^= 1;  // worked through, not passed over
  test::RecordingProgress progress;
  (void)PlanIpsRecords(original, modified, progress);
  // 0x380000 is 3.5 MiB, so there is one report at the start and one at each whole mebibyte, and
  // none at the end.
  EXPECT_EQ(progress.values, (std::vector<std::int64_t>{0, 0x100000, 0x200000, 0x300000}));
}

TEST(IpsCreate, RefusesImagesOver16MiB) {
  const Bytes large(kIpsMaxFileSize + 1, 0);
  const Bytes small(16, 0);
  Bytes patch;
  SilentProgress quiet;
  // One byte over the limit is refused on either side, while a modified image of exactly the limit
  // is accepted.
  EXPECT_FALSE(MakeIpsPatch(large, small, patch, quiet).ok());
  EXPECT_FALSE(MakeIpsPatch(small, large, patch, quiet).ok());
  EXPECT_TRUE(MakeIpsPatch(small, Bytes(kIpsMaxFileSize, 1), patch, quiet).ok());
}

TEST(IpsCreate, WritesThePatchFileAndRefusesToOverwriteAnInput) {
  test::TempFolder folder;
  const Bytes original = Pattern(0x4000, 1);
  const Bytes modified = With(original, 0x10, {1, 2, 3});
  test::WriteFile(folder.Path("a.bin"), original);
  test::WriteFile(folder.Path("b.bin"), modified);
  test::RecordingProgress progress;
  ASSERT_TRUE(
      CreateIpsPatch(folder.Path("a.bin"), folder.Path("b.bin"), folder.Path("p.ips"), progress)
          .ok());
  // The written file must hold exactly the bytes built in memory. Progress must end on the success
  // text with its range set to 0..100.
  EXPECT_EQ(test::ReadFile(folder.Path("p.ips")), Make(original, modified));
  EXPECT_EQ(progress.statuses.back(), "IPS Patch created.");
  EXPECT_EQ(progress.ranges.back(), std::make_pair(std::int64_t{0}, std::int64_t{100}));

  // A target naming either input is refused, and both inputs keep their bytes.
  for (const char* input : {"a.bin", "b.bin"}) {
    SilentProgress quiet;
    EXPECT_FALSE(
        CreateIpsPatch(folder.Path("a.bin"), folder.Path("b.bin"), folder.Path(input), quiet).ok());
  }
  EXPECT_EQ(test::ReadFile(folder.Path("a.bin")), original);
  EXPECT_EQ(test::ReadFile(folder.Path("b.bin")), modified);
  SilentProgress quiet;
  EXPECT_FALSE(
      CreateIpsPatch(folder.Path("missing"), folder.Path("b.bin"), folder.Path("q.ips"), quiet)
          .ok());
  // The missing original left no q.ips behind, and the refused runs created nothing.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"a.bin", "b.bin", "p.ips"}));
}

}  // namespace
}  // namespace zelvane
