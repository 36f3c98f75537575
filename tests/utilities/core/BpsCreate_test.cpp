/*
 * Round-trips BPS patches. MakeBpsPatch turns an original and a modified image into a patch; each
 * case bounds the patch size, the footer's two checksums are compared with a reference CRC32, and
 * ApplyBpsImage must rebuild the modified bytes exactly. CreateBpsPatch is then run on files end
 * to end, and it must refuse an output path equal to an input, leaving that input unchanged and no
 * extra file behind.
 */
#include "utilities/core/BpsCreate.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/BpsTestPatch.h"
#include "utilities/core/BpsPatch.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::Pattern;

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Overwrite(Bytes image, std::size_t at, const Bytes& with) {
  std::copy(with.begin(), with.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
  return image;
}

Bytes Part(const Bytes& image, std::size_t from, std::size_t length) {
  return Bytes(image.begin() + static_cast<std::ptrdiff_t>(from),
               image.begin() + static_cast<std::ptrdiff_t>(from + length));
}

// 200 overwrites of 1 to 32 noise bytes at spread offsets, each kept 40 bytes short of the end so
// the widest piece fits; noise slices reach at most 199 × 40 + 32 = 7992, inside the 0x4000 noise
// bytes.
Bytes Scattered(Bytes image) {
  const Bytes noise = Pattern(0x4000, 99);
  for (std::size_t i = 0; i < 200; ++i) {
    const std::size_t at = (i * 7919 * 13) % (image.size() - 40);
    image = Overwrite(image, at, Part(noise, i * 40, 1 + i % 32));
  }
  return image;
}

// 0x40000 bytes, 256 KiB.
const Bytes kBase = Pattern(0x40000, 5);

struct PairCase {
  const char* name;
  Bytes original;
  Bytes modified;
  std::size_t largest;  // the patch may be no larger
};

class BpsRoundTrip : public testing::TestWithParam<PairCase> {};

TEST_P(BpsRoundTrip, PatchTurnsOriginalIntoModified) {
  const PairCase& c = GetParam();
  SilentProgress quiet;
  Bytes patch;
  ASSERT_TRUE(MakeBpsPatch(c.original, c.modified, patch, quiet).ok());
  EXPECT_LE(patch.size(), c.largest);
  // The footer is the standard checksums, independently computed.
  ASSERT_GE(patch.size(), 12u);
  // Reads the little-endian 32-bit value starting `from_end` bytes before the patch's end: 12
  // gives the original's CRC, 8 the modified's.
  const auto footer = [&](std::size_t from_end) {
    const std::size_t at = patch.size() - from_end;
    return std::uint32_t{patch[at]} | std::uint32_t{patch[at + 1]} << 8 |
           std::uint32_t{patch[at + 2]} << 16 | std::uint32_t{patch[at + 3]} << 24;
  };
  EXPECT_EQ(footer(12), test::ReferenceCrc32(c.original));
  EXPECT_EQ(footer(8), test::ReferenceCrc32(c.modified));
  MemorySource from(patch);
  Bytes target;
  const Status applied = ApplyBpsImage(from, c.original, target, {}, quiet);
  ASSERT_TRUE(applied.ok()) << applied.error();
  EXPECT_EQ(target, c.modified);
}

// Each size bound allows a small fixed overhead plus the changed data; Scattered allows about 20
// bytes for each of its 200 edits.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BpsRoundTrip,
    testing::Values(
        PairCase{"Identical", kBase, kBase, 30}, PairCase{"BothEmpty", {}, {}, 20},
        PairCase{"FromNothing", {}, Pattern(0x100, 2), 0x100 + 30},
        PairCase{"ToNothing", kBase, {}, 30},
        PairCase{"Scattered", kBase, Scattered(kBase), 200 * 20},
        PairCase{"RunsOverNoise", kBase,
                 Overwrite(Overwrite(kBase, 0x1000, Bytes(0x8000, 0xFF)), 0x20000, Bytes(0x400, 0)),
                 60},
        PairCase{"BlockMovedFromElsewhere", kBase,
                 Overwrite(kBase, 0x100, Part(kBase, 0x30000, 0x4000)), 50},
        PairCase{"RepeatedWithinTheModified", kBase,
                 Concat(kBase, Concat(Pattern(0x1000, 8), Pattern(0x1000, 8))), 0x1000 + 60},
        PairCase{"GrownWithARunAndACopy", kBase,
                 Concat(Concat(kBase, Bytes(0x8000, 0xEE)), Part(kBase, 0, 0x2000)), 50},
        PairCase{"Shrunk", kBase, Part(kBase, 0, 0x28000), 30},
        PairCase{"ShortRunsOfTwoAndThree", Bytes{1, 2, 3, 4, 5, 6, 7, 8},
                 Bytes{1, 9, 9, 4, 5, 5, 5, 8}, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BpsCreate, FilesRoundTripAndThePatchMayNotBeAnInput) {
  test::TempFolder folder;
  const Bytes modified = Scattered(kBase);
  test::WriteFile(folder.Path("a.bin"), kBase);
  test::WriteFile(folder.Path("b.bin"), modified);
  test::RecordingProgress progress;
  const Status made =
      CreateBpsPatch(folder.Path("a.bin"), folder.Path("b.bin"), folder.Path("p.bps"), progress);
  ASSERT_TRUE(made.ok()) << made.error();
  EXPECT_EQ(progress.statuses.back(), "BPS Patch created.");
  BpsOptions checked;
  ASSERT_TRUE(ApplyBpsPatch(folder.Path("a.bin"), folder.Path("p.bps"), folder.Path("c.bin"),
                            checked, progress)
                  .ok());
  EXPECT_EQ(test::ReadFile(folder.Path("c.bin")), modified);

  // The output path equals the modified input, so the call must fail and leave b.bin as it was.
  const Status refused =
      CreateBpsPatch(folder.Path("a.bin"), folder.Path("b.bin"), folder.Path("b.bin"), progress);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(test::ReadFile(folder.Path("b.bin")), modified);
  // Exactly the four expected files remain, so the refused run left no temporary file behind.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"a.bin", "b.bin", "c.bin", "p.bps"}));
}

}  // namespace
}  // namespace zelvane
