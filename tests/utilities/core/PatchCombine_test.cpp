/*
 * Tests CombinePatched and PatchCombiner, which merge several patched copies of one original ROM
 * into a single image. Table cases check the merged bytes or the exact text of the first clash. A
 * randomized test compares the combiner with a byte-by-byte reference, both without and with
 * per-copy ranges passed to Add. A last test checks that streaming through WriteTo gives what
 * Finish gives. PatchCombiner is driven with one Add per copy, then Check and WriteTo, or Finish.
 */
#include "utilities/core/PatchCombine.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/CombineByByte.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace zelvane {
namespace {

// Every copy in the table starts from this 0x100-byte image, so a copy's changes are the bytes
// where it differs from kOriginal.
const Bytes kOriginal = test::Pattern(0x100, 6);

// The original with `changes` (offset to byte) made and its length set to `length`.
Bytes Changed(std::map<std::size_t, std::uint8_t> changes, std::size_t length = 0x100) {
  // Growing pads with zero bytes. Changes are made after the resize, so every offset must lie
  // below length.
  Bytes image = kOriginal;
  image.resize(length, 0);
  for (const auto& [at, value] : changes) image[at] = value;
  return image;
}

struct CombineCase {
  const char* name;
  std::vector<Bytes> copies;  // named a, b, c... in order
  bool allowOverlap;
  Bytes expected;     // when combined
  // Read only when error is nullptr; the failing cases leave it empty.
  const char* error;  // nullptr: combines
};

class PatchCombine : public testing::TestWithParam<CombineCase> {};

TEST_P(PatchCombine, LaysChangesTogetherOrNamesTheClash) {
  const CombineCase& c = GetParam();
  std::vector<PatchedCopy> copies;
  for (std::size_t k = 0; k < c.copies.size(); ++k)
    copies.push_back({std::string(1, static_cast<char>('a' + k)) + ".bps", c.copies[k]});
  // Seeded with one 0xAA byte, so a refused combine can be seen to leave the output untouched.
  Bytes combined = {0xAA};
  const Status result = CombinePatched(kOriginal, copies, c.allowOverlap, combined);
  if (c.error != nullptr) {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.error);
    EXPECT_EQ(combined, Bytes{0xAA});
    return;
  }
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(combined, c.expected);
}

// Copies are named a.bps, b.bps, and so on, in list order. In ThreeOverlappingAllowed, the last
// copy to change a byte wins: 0x20 ends as 3 from c and 0x50 as 6 from b. A clash names the lowest
// offset rather than the earliest pair: c meets a at 0x50 and b at 0x20, and 0x20 is reported.
// Grown tails are compared too: a's 1 at 0x120 meets b's zero pad. Different lengths are refused
// even with overlaps allowed, and the copy that kept 0x100 bytes is not named. A shrink over a
// change is refused at the first cut offset, 0x90.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatchCombine,
    testing::Values(
        CombineCase{"TwoDisjoint",
                    {Changed({{0x10, 1}}), Changed({{0x20, 2}})},
                    false,
                    Changed({{0x10, 1}, {0x20, 2}}),
                    nullptr},
        CombineCase{
            "ThreeDisjointOneGrowing",
            {Changed({{0x10, 1}}), Changed({{0x20, 2}, {0x17F, 9}}, 0x180), Changed({{0x30, 3}})},
            false,
            Changed({{0x10, 1}, {0x20, 2}, {0x30, 3}, {0x17F, 9}}, 0x180),
            nullptr},
        CombineCase{"OverlapWithEqualValues",
                    {Changed({{0x10, 7}, {0x11, 8}}), Changed({{0x10, 7}})},
                    false,
                    Changed({{0x10, 7}, {0x11, 8}}),
                    nullptr},
        CombineCase{"OverlapWithDifferentValues",
                    {Changed({{0x10, 7}, {0x40, 1}}), Changed({{0x40, 2}, {0x80, 5}})},
                    false,
                    {},
                    "the patches \"a.bps\" and \"b.bps\" overlap at 0x40: they set that byte to "
                    "different values"},
        CombineCase{"OverlapAllowedLaterWins",
                    {Changed({{0x10, 7}, {0x40, 1}}), Changed({{0x40, 2}})},
                    true,
                    Changed({{0x10, 7}, {0x40, 2}}),
                    nullptr},
        CombineCase{"ThreeWithTheFirstClashBetweenTheLastTwo",
                    {Changed({{0x50, 1}}), Changed({{0x20, 2}}), Changed({{0x20, 3}, {0x50, 4}})},
                    false,
                    {},
                    "the patches \"b.bps\" and \"c.bps\" overlap at 0x20: they set that byte to "
                    "different values"},
        CombineCase{"ThreeOverlappingAllowed",
                    {Changed({{0x50, 1}}), Changed({{0x20, 2}, {0x50, 6}}), Changed({{0x20, 3}})},
                    true,
                    Changed({{0x20, 3}, {0x50, 6}}),
                    nullptr},
        CombineCase{"TwoGrowingToDifferentLengths",
                    {Changed({}, 0x180), Changed({{0x10, 1}}), Changed({}, 0x200)},
                    true,
                    {},
                    "the patches \"a.bps\" and \"c.bps\" leave ROMs of different lengths (384 and "
                    "512 bytes)"},
        CombineCase{"TwoGrowingAlikeWithDifferentTails",
                    {Changed({{0x120, 1}}, 0x180), Changed({{0x121, 1}}, 0x180)},
                    false,
                    {},
                    "the patches \"a.bps\" and \"b.bps\" overlap at 0x120: they set that byte to "
                    "different values"},
        CombineCase{"TwoShrinkingAlike",
                    {Changed({{0x10, 1}}, 0x80), Changed({{0x20, 2}}, 0x80)},
                    false,
                    Changed({{0x10, 1}, {0x20, 2}}, 0x80),
                    nullptr},
        CombineCase{"ShrunkAndAChangeBefore",
                    {Changed({{0x10, 1}}), Changed({}, 0x80)},
                    false,
                    Changed({{0x10, 1}}, 0x80),
                    nullptr},
        CombineCase{"ShrunkAndAChangePastTheNewEnd",
                    {Changed({{0x90, 1}, {0xA0, 1}}), Changed({}, 0x80)},
                    false,
                    {},
                    "the patches \"a.bps\" and \"b.bps\" overlap at 0x90: \"b.bps\" cuts the ROM "
                    "to 128 bytes, and the other changes it there"},
        CombineCase{"ShrunkOverAChangeAllowed",
                    {Changed({{0x90, 1}}), Changed({}, 0x80)},
                    true,
                    Changed({}, 0x80),
                    nullptr},
        CombineCase{"OneCopyUnchanged", {Changed({})}, false, kOriginal, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Copies with stretches of changes that meet, nest and touch, of lengths that agree or not: the
// combiner passes over unchanged stretches and keeps who changed what as stretches, and must give
// what laying them byte by byte gives, the same ROM or the same first clash.
TEST(PatchCombineStretches, AgreesWithLayingTheCopiesByteByByte) {
  // A fixed seed makes every round repeatable from the round number printed on failure.
  std::mt19937 random(2026);
  const Bytes original = test::Pattern(0x60, 8);
  for (int round = 0; round < 2000; ++round) {
    const std::size_t count = 1 + random() % 4;
    // In one round of three, resized copies share a length from 0x40 to 0x7F. That length may fall
    // below, on or above the original's 0x60 bytes; in other rounds resizing keeps 0x60.
    const std::size_t length = random() % 3 == 0 ? 0x40 + random() % 0x40 : original.size();
    std::vector<PatchedCopy> copies;
    std::vector<std::vector<ByteRange>> edited;  // where each copy was written, as BPS tells it
    for (std::size_t k = 0; k < count; ++k) {
      Bytes copy = original;
      // Half the copies take that length, padded with 0 or 1. A round can therefore mix resized
      // copies with copies left at 0x60.
      if (random() % 2 == 0) copy.resize(length, static_cast<std::uint8_t>(random() % 2));
      std::vector<bool> touched(copy.size());
      // Up to three stretches of 1 to 12 bytes each, clipped at the copy's end. Stretches may
      // meet, touch or nest.
      for (int edits = random() % 4; edits > 0; --edits) {
        const std::size_t at = random() % copy.size();
        const std::size_t end = std::min(copy.size(), at + 1 + random() % 12);
        for (std::size_t x = at; x < end; ++x) {
          touched[x] = true;
          // One write in three restores a byte of the original, so a reported stretch can hold
          // unchanged bytes. The modulo keeps the index inside the original when the copy grew.
          copy[x] = random() % 3 == 0 ? original[x % original.size()]
                                      : static_cast<std::uint8_t>(random() % 3);
        }
      }
      // Touched offsets merge into half-open ranges. For example, touched 3, 4, 5 and 9 give {3,6}
      // and {9,10}.
      std::vector<ByteRange> ranges;
      for (std::size_t x = 0; x < copy.size(); ++x) {
        if (!touched[x]) continue;
        if (!ranges.empty() && ranges.back().end == x) {
          ++ranges.back().end;
        } else {
          ranges.push_back({x, x + 1});
        }
      }
      edited.push_back(std::move(ranges));
      copies.push_back({std::string(1, static_cast<char>('a' + k)), std::move(copy)});
    }
    const bool allowOverlap = random() % 2 == 0;
    // Both outputs start as one 0xAA byte, so after a failure the two must also agree on what is
    // left in them.
    Bytes ours = {0xAA};
    Bytes theirs = {0xAA};
    const Status a = CombinePatched(original, copies, allowOverlap, ours);
    const Status b = test::CombineByteByByte(original, copies, allowOverlap, theirs);
    // Success, message and output must all match the reference.
    ASSERT_EQ(a.ok(), b.ok()) << "round " << round << ": " << a.error() << " / " << b.error();
    ASSERT_EQ(a.error(), b.error()) << "round " << round;
    ASSERT_EQ(ours, theirs) << "round " << round;
    // Told where alone each copy may differ, the combiner compares only there, to the same end.
    PatchCombiner told(original, allowOverlap);
    Status c = Status::Ok();
    // Adding stops at the first failure. A clash may surface from Add or from Finish, and either
    // way its text must equal the reference's.
    for (std::size_t k = 0; k < copies.size() && c.ok(); ++k)
      c = told.Add(copies[k].patchName, copies[k].bytes, &edited[k]);
    Bytes hinted = {0xAA};
    if (c.ok()) c = told.Finish(hinted);
    ASSERT_EQ(c.error(), b.error()) << "round " << round;
    // Output is compared only when every step succeeded.
    if (c.ok()) ASSERT_EQ(hinted, theirs) << "round " << round;
  }
}

// Written a mebibyte at a time, the combined ROM is the one Finish gives: changes across the
// pieces' borders and in the grown tail land where they belong.
TEST(PatchCombineStretches, WritesThePiecesFinishWouldGive) {
  // (5 << 19) + 7 is 2,621,447 bytes: 2.5 MiB plus seven.
  const Bytes original = test::Pattern((5 << 19) + 7, 3);
  Bytes a = original;
  Bytes b = original;
  // The three-byte flips at 0xFFFFE and 0x1FFFFF cross the 1 MiB and 2 MiB borders. The flip at
  // 0x280000 lies in the original's last seven bytes.
  for (std::size_t at : {std::size_t{0xFFFFE}, std::size_t{0x1FFFFF}, std::size_t{5 << 19}})
    a[at] ^= 0xFF, a[at + 1] ^= 0xFF, a[at + 2] ^= 0xFF;
  // b grows by 0x100001 bytes of 0x5A and flips one bit at 0x80000. Only b changes the length.
  b.resize(original.size() + 0x100001, 0x5A);
  b[0x80000] ^= 1;
  PatchCombiner combiner(original, false);
  ASSERT_TRUE(combiner.Add("a", a).ok());
  ASSERT_TRUE(combiner.Add("b", b).ok());
  // Check runs before WriteTo, and Finish is then called on the same combiner after WriteTo.
  ASSERT_TRUE(combiner.Check().ok());
  MemorySink written;
  ASSERT_TRUE(combiner.WriteTo(written).ok());
  Bytes expected = b;
  // Expected is b with a's differing bytes laid over it. a kept the original length, so b alone
  // supplies the grown tail.
  for (std::size_t x = 0; x < a.size(); ++x) {
    if (a[x] != original[x]) expected[x] = a[x];
  }
  EXPECT_EQ(written.data, expected);
  Bytes finished;
  ASSERT_TRUE(combiner.Finish(finished).ok());
  EXPECT_EQ(finished, expected);
}

}  // namespace
}  // namespace zelvane
