/*
 * Applies patches built in memory with ApplyBpsImage and checks the target it makes, or the error
 * it gives. BpsTestPatch records actions, and Finish appends the checksums, taken from the images
 * or given outright, so a test can make a patch valid or wrong in exactly one respect. The cases
 * cover each kind of action and how its offset carries on, and the ranges reported through
 * mayDiffer. They also cover broken patches, each matched to a piece of its error text, a wrong
 * source with and without ignoreChecksums, the size limit, and telling a patch by its first bytes.
 */
#include "utilities/core/BpsPatch.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/BpsTestPatch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvane {
namespace {

using test::BpsTestPatch;
using test::Pattern;
using test::ReferenceCrc32;

const Bytes kSource = Pattern(0x100, 3);

// Takes length bytes starting at from; the caller keeps from + length within bytes.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t length) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& p : parts) joined.insert(joined.end(), p.begin(), p.end());
  return joined;
}

// Wraps the patch in a MemorySource and uses a silent progress, so the cases need only the bytes.
Status Apply(const Bytes& patch, const Bytes& source, Bytes& target, BpsOptions options = {}) {
  MemorySource from(patch);
  SilentProgress quiet;
  return ApplyBpsImage(from, source, target, options, quiet);
}

// Holds the expected target and a builder that turns it into the patch, so Finish can take the
// target's checksum.
struct ActionCase {
  const char* name;
  Bytes target;
  Bytes (*patch)(const Bytes& target);
};

class BpsActions : public testing::TestWithParam<ActionCase> {};

TEST_P(BpsActions, ApplyAsWritten) {
  const ActionCase& c = GetParam();
  Bytes target;
  const Status result = Apply(c.patch(c.target), kSource, target);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(target, c.target);
  // Asked where it may differ, it tells stretches in order and apart, and outside them the
  // target is the source.
  std::vector<ByteRange> ranges = {{7, 9}};
  BpsOptions options;
  options.mayDiffer = &ranges;
  ASSERT_TRUE(Apply(c.patch(c.target), kSource, target, options).ok());
  EXPECT_EQ(target, c.target);
  std::vector<bool> inside(target.size());
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    ASSERT_LT(ranges[i].start, ranges[i].end);
    // The comparison is strictly less, so touching stretches must come as one, not two.
    if (i > 0) ASSERT_LT(ranges[i - 1].end, ranges[i].start);
    // Marking stops at the target's end, whatever a stretch claims.
    for (std::uint64_t x = ranges[i].start; x < ranges[i].end && x < inside.size(); ++x)
      inside[x] = true;
  }
  // Only offsets in both images are compared; bytes beyond the source, as in LongerThanTheSource,
  // are not checked.
  for (std::size_t x = 0; x < std::min(target.size(), kSource.size()); ++x)
    if (!inside[x]) ASSERT_EQ(target[x], kSource[x]) << "at " << x;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BpsActions,
    testing::Values(
        ActionCase{"SourceReadOfAll", kSource,
                   [](const Bytes& t) {
                     return BpsTestPatch(0x100, 0x100).SourceRead(0x100).Finish(kSource, t);
                   }},
        ActionCase{"TargetReadBetweenSourceReads",
                   Join({Slice(kSource, 0, 0x10), {1, 2, 3}, Slice(kSource, 0x13, 0xED)}),
                   [](const Bytes& t) {
                     // SourceRead takes the source at the target's position, so after three new
                     // bytes at 0x10 it goes on from 0x13, and 0x10 + 3 + 0xED = 0x100.
                     return BpsTestPatch(0x100, 0x100)
                         .SourceRead(0x10)
                         .TargetRead({1, 2, 3})
                         .SourceRead(0xED)
                         .Finish(kSource, t);
                   }},
        ActionCase{
            "SourceCopyForwardThenBack",
            Join({Slice(kSource, 0x80, 0x20), Slice(kSource, 0x10, 4), Slice(kSource, 0x14, 2)}),
            [](const Bytes& t) {
              // The source offset carries on from where each copy ended.
              return BpsTestPatch(0x100, 0x26)
                  .SourceCopy(0x20, 0x80)
                  .SourceCopy(4, -0x90)
                  .SourceCopy(2, 0)
                  .Finish(kSource, t);
            }},
        ActionCase{"SourceCopyOverlappingWhereItWritesThenSourceRead",
                   Join({Slice(kSource, 1, 0x10), Slice(kSource, 0x10, 0xF0)}),
                   [](const Bytes& t) {
                     // The copy starts at source offset 1 and fills target 0 to 0xF; the
                     // SourceRead then goes on from 0x10 at the target's position.
                     return BpsTestPatch(0x100, 0x100)
                         .SourceCopy(0x10, 1)
                         .SourceRead(0xF0)
                         .Finish(kSource, t);
                   }},
        ActionCase{"TargetCopyOfEarlierBytes", Join({{9, 8, 7, 6}, Slice(kSource, 4, 4), {8, 7}}),
                   [](const Bytes& t) {
                     // The target offset moves from 0 to 1, so the copy takes bytes 1 and 2, that
                     // is 8 and 7.
                     return BpsTestPatch(0x100, 10)
                         .TargetRead({9, 8, 7, 6})
                         .SourceRead(4)
                         .TargetCopy(2, 1)
                         .Finish(kSource, t);
                   }},
        ActionCase{"TargetCopyOverlappingARun", Join({{0xEE}, Bytes(0x40, 0xEE)}),
                   [](const Bytes& t) {
                     // Copying from 0 while writing at 1 means each byte read was just written, so
                     // the one 0xEE repeats 0x40 more times.
                     return BpsTestPatch(0x100, 0x41)
                         .TargetRead({0xEE})
                         .TargetCopy(0x40, 0)
                         .Finish(kSource, t);
                   }},
        ActionCase{"TargetCopyOverlappingAPattern", Bytes{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2},
                   [](const Bytes& t) {
                     // Three behind the writing position, the copy repeats 1, 2, 3 for eight
                     // bytes, giving 3 + 8 = 11.
                     return BpsTestPatch(0x100, 11).TargetRead({1, 2, 3}).TargetCopy(8, 0).Finish(
                         kSource, t);
                   }},
        ActionCase{"SecondTargetCopyMovesFromTheFirstsEnd", Bytes{5, 6, 7, 5, 6, 7, 6, 7},
                   [](const Bytes& t) {
                     // The first copy leaves the target offset at 3; moving by -2 puts it at 1, so
                     // the second copies 6 and 7.
                     return BpsTestPatch(0x100, 8)
                         .TargetRead({5, 6, 7})
                         .TargetCopy(3, 0)
                         .TargetCopy(2, -2)
                         .Finish(kSource, t);
                   }},
        ActionCase{"MetadataIsSkipped", Slice(kSource, 0, 0x20),
                   [](const Bytes& t) {
                     // The third argument is metadata, and none of it reaches the target.
                     return BpsTestPatch(0x100, 0x20, {'<', 'x', '/', '>'})
                         .SourceRead(0x20)
                         .Finish(kSource, t);
                   }},
        ActionCase{"EmptyTarget", Bytes{},
                   [](const Bytes& t) { return BpsTestPatch(0x100, 0).Finish(kSource, t); }},
        ActionCase{"LongerThanTheSource", Join({kSource, Bytes(0x30, 0)}),
                   [](const Bytes& t) {
                     // After 0x100 source bytes and one zero, the copy from 0x100 runs one behind
                     // and repeats that zero 0x2F times: 0x100 + 1 + 0x2F = 0x130.
                     return BpsTestPatch(0x100, 0x130)
                         .SourceRead(0x100)
                         .TargetRead({0})
                         .TargetCopy(0x2F, 0x100)
                         .Finish(kSource, t);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
  const char* name;
  Bytes patch;
  const char* error;
};

// A valid patch of every kind of action, to break in different ways.
BpsTestPatch Whole() {
  // The target is 0x20 bytes, 8 + 2 + 6 + 16. The TargetCopy starts at 2 while writing at 16, so
  // its last two bytes come from its own output. It is left unfinished so that cases can give
  // their own checksums.
  return BpsTestPatch(0x100, 0x20)
      .SourceRead(8)
      .TargetRead({1, 2})
      .SourceCopy(6, 0x40)
      .TargetCopy(16, 2);
}
Bytes WholeTarget() {
  Bytes t = Join({Slice(kSource, 0, 8), {1, 2}, Slice(kSource, 0x40, 6)});
  // Built byte by byte, as the TargetCopy reads what it has just written.
  for (int i = 0; i < 16; ++i) t.push_back(t[static_cast<std::size_t>(2 + i)]);
  return t;
}

// XOR with 0x40 changes that one byte.
Bytes Flipped(Bytes patch, std::size_t at) {
  patch[at] ^= 0x40;
  return patch;
}

Bytes Cut(Bytes patch, std::size_t drop) {
  patch.resize(patch.size() - drop);
  return patch;
}

class BpsBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(BpsBroken, RefusedAndNothingMade) {
  const BrokenCase& c = GetParam();
  // The target is non-empty beforehand, so the test shows that a refused patch leaves it emptied.
  Bytes target = {0x55};
  const Status result = Apply(c.patch, kSource, target);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
  EXPECT_TRUE(target.empty());
}

const Bytes kWhole = Whole().Finish(kSource, WholeTarget());
// Cases that give 0 as the target's checksum expect an error from the header or the actions
// instead.
const std::uint32_t kSourceCrc = ReferenceCrc32(kSource);

// The action at 0x9 follows BPS1, then 0x100 and 0x101 in two bytes each, then a one-byte metadata
// length: 4 + 2 + 2 + 1 = 9. (8 - 1) << 2 | 1 asks for a TargetRead of eight bytes where only
// three follow. NumberTooLong writes eleven bytes, ten zeros and an end. Counted from the patch's
// end, size - 12 and size - 1 lie in the checksums that close it.
INSTANTIATE_TEST_SUITE_P(
    Patches, BpsBroken,
    testing::Values(
        BrokenCase{"NotBps",
                   {'P', 'A', 'T', 'C', 'H', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                   "does not begin with \"BPS1\""},
        BrokenCase{"TooShort", {'B', 'P', 'S', '1', 0x80, 0x80}, "too short"},
        BrokenCase{"ADataByteChanged", Flipped(kWhole, 9), "CRC32 is"},
        BrokenCase{"TheSourceCrcChanged", Flipped(kWhole, kWhole.size() - 12), "CRC32 is"},
        BrokenCase{"ThePatchCrcChanged", Flipped(kWhole, kWhole.size() - 1),
                   "damaged or was cut short"},
        BrokenCase{"CutShort", Cut(kWhole, 5), "damaged or was cut short"},
        BrokenCase{"TargetCrcWrong", Whole().Finish(kSourceCrc, ReferenceCrc32(WholeTarget()) ^ 1),
                   "the patched ROM has CRC32"},
        BrokenCase{"SourceReadPastTheSource",
                   BpsTestPatch(0x100, 0x101).SourceRead(0x101).Finish(kSourceCrc, 0),
                   "the action at 0x9 reads past the end of the source"},
        BrokenCase{"WritesPastTheTarget",
                   BpsTestPatch(0x100, 4).SourceRead(5).Finish(kSourceCrc, 0),
                   "writes past the end of the target"},
        BrokenCase{
            "TargetReadPastTheActions",
            BpsTestPatch(0x100, 8).Number((8 - 1) << 2 | 1).Raw({1, 2, 3}).Finish(kSourceCrc, 0),
            "runs past the end of the patch"},
        BrokenCase{"SourceCopyBeforeTheStart",
                   BpsTestPatch(0x100, 4).SourceCopy(4, -1).Finish(kSourceCrc, 0),
                   "copies from outside the source"},
        BrokenCase{"SourceCopyPastTheEnd",
                   BpsTestPatch(0x100, 4).SourceCopy(4, 0xFD).Finish(kSourceCrc, 0),
                   "copies from outside the source"},
        BrokenCase{"TargetCopyOfNothingYet",
                   BpsTestPatch(0x100, 4).TargetCopy(4, 0).Finish(kSourceCrc, 0),
                   "copies target bytes not yet written"},
        BrokenCase{"TargetCopyFromItsOwnPlace",
                   BpsTestPatch(0x100, 4).TargetRead({1}).TargetCopy(3, 1).Finish(kSourceCrc, 0),
                   "copies target bytes not yet written"},
        BrokenCase{"ActionsEndEarly",
                   BpsTestPatch(0x100, 0x20).SourceRead(0x10).Finish(kSourceCrc, 0),
                   "end after 16 of the 32 bytes"},
        BrokenCase{"MetadataPastTheEnd",
                   BpsTestPatch({'B', 'P', 'S', '1'})
                       .Number(0x100)
                       .Number(0)
                       .Number(0x40)
                       .Finish(kSourceCrc, 0),
                   "metadata runs past the end"},
        BrokenCase{"NumberTooLong",
                   BpsTestPatch(0x100, 0).Raw(Bytes(10, 0)).Raw({0x80}).Finish(kSourceCrc, 0),
                   "is too long"},
        BrokenCase{"NumberIntoTheChecksums",
                   BpsTestPatch(0x100, 4).Raw({0x00}).Finish(kSourceCrc, 0),
                   "runs into the checksums"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BpsPatch, WrongSourceIsNamedWithBothChecksums) {
  Bytes other = kSource;
  other[0x40] ^= 1;
  Bytes target;
  const Status result = Apply(kWhole, other, target);
  ASSERT_FALSE(result.ok());
  // The message gives the expected CRC32 first, then this ROM's, each through HexCrc.
  EXPECT_EQ(result.error(), "the patch is for another ROM: it expects CRC32 " +
                                test::HexCrc(kSourceCrc) + ", this ROM has CRC32 " +
                                test::HexCrc(ReferenceCrc32(other)));
  EXPECT_TRUE(target.empty());
}

TEST(BpsPatch, WrongSourceSizeIsNamedWithBothSizes) {
  const Bytes shorter = Slice(kSource, 0, 0x80);
  Bytes target;
  const Status result = Apply(kWhole, shorter, target);
  ASSERT_FALSE(result.ok());
  // Sizes are given in decimal: 0x100 is 256, and the slice of 0x80 is 128.
  EXPECT_NE(result.error().find("it expects 256 bytes with CRC32 " + test::HexCrc(kSourceCrc) +
                                ", this ROM has 128 bytes with CRC32 " +
                                test::HexCrc(ReferenceCrc32(shorter))),
            std::string::npos)
      << result.error();
}

TEST(BpsPatch, WrongSourceAppliesAnywayWhenAskedAndSaysSo) {
  Bytes other = kSource;
  other[0] ^= 1;  // a byte the patch reads
  test::RecordingProgress progress;
  MemorySource from(kWhole);
  Bytes target;
  BpsOptions options;
  options.ignoreChecksums = true;
  const Status result = ApplyBpsImage(from, other, target, options, progress);
  ASSERT_TRUE(result.ok()) << result.error();
  Bytes expected = WholeTarget();
  expected[0] ^= 1;
  EXPECT_EQ(target, expected);
  // Byte 0 is copied by the first SourceRead, so the target's checksum is off as well, which gives
  // two warnings, the source's first.
  ASSERT_EQ(progress.statuses.size(), 2u);
  EXPECT_NE(progress.statuses[0].find("Applying anyway: the patch is for another ROM"),
            std::string::npos);
  EXPECT_NE(progress.statuses[1].find("Applying anyway: the patched ROM has CRC32"),
            std::string::npos);
}

TEST(BpsPatch, ApplyingAnywayStillChecksThePatchAndTheActions) {
  BpsOptions options;
  options.ignoreChecksums = true;
  Bytes target;
  // A changed data byte is still refused with checksums ignored.
  EXPECT_FALSE(Apply(Flipped(kWhole, 9), kSource, target, options).ok());
  const Bytes shorter = Slice(kSource, 0, 0x20);  // SourceCopy at 0x40 now reaches outside it
  const Status result = Apply(kWhole, shorter, target, options);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("copies from outside the source"), std::string::npos)
      << result.error();
}

TEST(BpsPatch, TargetSizeAboveTheLimitIsRefusedBeforeAnythingIsMade) {
  // 0x10001 is 65537, one above the limit, and the error names this declared size in decimal.
  const Bytes patch =
      BpsTestPatch(0x100, 0x10001).TargetRead({1}).TargetCopy(0x10000, 0).Finish(kSourceCrc, 0);
  BpsOptions options;
  options.maxTargetSize = 0x10000;
  Bytes target;
  const Status result = Apply(patch, kSource, target, options);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("would be 65537 bytes"), std::string::npos) << result.error();
}

TEST(BpsPatch, KindIsToldByTheFirstBytes) {
  EXPECT_TRUE(LooksLikeBps(kWhole));
  // Three bytes are too few, and BPS2 differs in its fourth byte.
  EXPECT_FALSE(LooksLikeBps(Bytes{'B', 'P', 'S'}));
  EXPECT_FALSE(LooksLikeBps(Bytes{'B', 'P', 'S', '2'}));
}

}  // namespace
}  // namespace zelvane
