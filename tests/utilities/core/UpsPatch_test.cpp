// UPS patches: applied to growing, shrinking and same-size targets, and refused with the reason
// whenever one of the format's checks fails.
#include "utilities/core/UpsPatch.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/UpsTestPatch.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReferenceCrc32;
using test::UpsBody;
using test::UpsFinish;
using test::UpsPatchOf;

// Keeps every status text it is given, in order, so a test can read the first message shown; the
// range and value reports are dropped.
class TextsKept final : public ProgressReporter {
 public:
  void SetStatusText(const std::string& text) override { texts.push_back(text); }
  void SetProgressRange(std::int64_t, std::int64_t) override {}
  void SetProgressValue(std::int64_t) override {}
  std::vector<std::string> texts;
};

// Copies `bytes`, resizes it to `size`, filling any new bytes with 0x5A, then flips each listed
// index with XOR 0xFF. For example, `Changed(source, 0x520, {0x20, 0x21, 0x22})` keeps the 0x400
// source bytes, adds 0x120 bytes of 0x5A and inverts three adjacent bytes. Each index must lie
// below `size`, because `operator[]` does no bounds check.
Bytes Changed(Bytes bytes, std::size_t size, std::initializer_list<std::size_t> at) {
  bytes.resize(size, 0x5A);
  for (const std::size_t i : at) bytes[i] ^= 0xFF;
  return bytes;
}

TEST(UpsPatch, TurnsTheSourceIntoTheTarget) {
  const Bytes source = Pattern(0x400, 3);
  Bytes grownByZeros = source;
  // Growing with zeros alone produces no hunk, since `UpsBody` reads a byte past the source's end
  // as 0. Only the target size in the header carries the extra 0x80 bytes.
  grownByZeros.resize(0x480, 0);
  struct Case {
    const char* name;
    Bytes target;
  };
  const Case cases[] = {
      {"unchanged", source},
      {"one byte", Changed(source, 0x400, {0x10})},
      {"first and last byte", Changed(source, 0x400, {0, 0x3FF})},
      {"grown", Changed(source, 0x520, {0x20, 0x21, 0x22})},
      {"grown by zeros only", grownByZeros},
      {"shrunk", Changed(source, 0x300, {0x5})},
      {"shrunk to nothing", {}},
  };
  for (const Case& c : cases) {
    // The buffer starts non-empty, so a pass shows the call replaces its contents rather than
    // appending to them. "shrunk to nothing" must leave it empty.
    Bytes target = {1, 2, 3};
    SilentProgress quiet;
    const Status applied =
        ApplyUpsImage(UpsPatchOf(source, c.target), source, target, false, quiet);
    ASSERT_TRUE(applied.ok()) << c.name << ": " << applied.error();
    EXPECT_EQ(target, c.target) << c.name;
  }
}

TEST(UpsPatch, RefusesWhatFailsAChecksAndLeavesNoTarget) {
  const Bytes source = Pattern(0x200, 5);
  const Bytes wanted = Changed(source, 0x280, {0x40});
  const Bytes good = UpsPatchOf(source, wanted);
  Bytes damaged = good;
  // The sizes 0x200 and 0x280 each take two bytes (0x00 0x83 and 0x00 0x84), so byte 8 is the
  // first byte of the first hunk. Only the patch's own CRC32 reveals the change, and the expected
  // error names that check.
  damaged[8] ^= 1;
  // The body is built without its footer so its last byte can be dropped. The footer is then added
  // with correct checksums, so only the hunk structure is wrong.
  Bytes noEnd = UpsBody(source, wanted);
  noEnd.pop_back();  // the last hunk's zero
  // Both sizes are 0x10 and the first hunk skips 0x10 bytes, so its single byte 0x01 would land at
  // offset 16, one past the end of both 16-byte files. The 0x00 after it closes the hunk.
  Bytes farHunk = {'U', 'P', 'S', '1'};
  test::PutUpsNumber(0x10, farHunk);
  test::PutUpsNumber(0x10, farHunk);
  test::PutUpsNumber(0x10, farHunk);
  farHunk.insert(farHunk.end(), {0x01, 0x00});
  // The target size is 2^40, which the expected error prints in decimal. The target CRC32 of 0 is
  // never compared, because the size check is the one expected to fail.
  Bytes huge = {'U', 'P', 'S', '1'};
  test::PutUpsNumber(source.size(), huge);
  test::PutUpsNumber(1ull << 40, huge);
  struct Case {
    const char* name;
    Bytes patch;
    Bytes source;
    const char* error;
  };
  // Each error is matched only as a prefix. The checksum cases therefore stop before the hex
  // values they would go on to print, and 512 is the 0x200 source size.
  const Case cases[] = {
      {"not UPS",
       {'P', 'A', 'T', 'C', 'H', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       source,
       "Invalid UPS patch: it does not begin with \"UPS1\""},
      {"too short",
       {'U', 'P', 'S', '1', 0x80},
       source,
       "Invalid UPS patch: it is too short to hold its header and checksums"},
      {"damaged", damaged, source, "Invalid UPS patch: its CRC32 is "},
      {"source of another size", good, Bytes(source.begin(), source.end() - 2),
       "the patch is for another ROM: it expects 512 bytes with CRC32 "},
      {"source of another CRC32", good, Pattern(0x200, 6),
       "the patch is for another ROM: it expects 512 bytes with CRC32 "},
      {"target CRC32 wrong", UpsFinish(UpsBody(source, wanted), ReferenceCrc32(source), 0x1234),
       source, "Invalid UPS patch: the patched ROM has CRC32 "},
      {"hunk without its end", UpsFinish(noEnd, ReferenceCrc32(source), ReferenceCrc32(wanted)),
       source, "Invalid UPS patch: the last hunk runs into the checksums without its end"},
      {"hunk past both files", UpsFinish(farHunk, ReferenceCrc32(Bytes(0x10, 0)), 0),
       Bytes(0x10, 0), "Invalid UPS patch: a hunk writes past the end of both files"},
      {"target over 256 MiB", UpsFinish(huge, ReferenceCrc32(source), 0), source,
       "the patched ROM would be 1099511627776 bytes, more than the 256 MiB Zelvane holds"},
  };
  for (const Case& c : cases) {
    Bytes target = {1, 2, 3};
    SilentProgress quiet;
    const Status applied = ApplyUpsImage(c.patch, c.source, target, false, quiet);
    ASSERT_FALSE(applied.ok()) << c.name;
    // `rfind` from position 0 is a starts-with test.
    EXPECT_EQ(applied.error().rfind(c.error, 0), 0u) << c.name << ": " << applied.error();
    // Each refusal must empty the target, which began as {1, 2, 3}, not leave it partly written.
    EXPECT_TRUE(target.empty()) << c.name;
  }
}

TEST(UpsPatch, AppliesToAnotherSourceOnlyWhenToldAndSaysSo) {
  const Bytes source = Pattern(0x200, 5);
  const Bytes other = Changed(source, 0x200, {0x100});
  const Bytes patch = UpsPatchOf(source, Changed(source, 0x200, {0x10}));
  Bytes target;
  TextsKept texts;
  // The fourth argument set to false means the CRC32 mismatch with `other` refuses the patch.
  ASSERT_FALSE(ApplyUpsImage(patch, other, target, false, texts).ok());
  // With the override on, the XOR hunk at 0x10 lands on `other`, so its own difference at 0x100
  // survives in the result.
  const Status applied = ApplyUpsImage(patch, other, target, true, texts);
  ASSERT_TRUE(applied.ok()) << applied.error();
  EXPECT_EQ(target, Changed(other, 0x200, {0x10}));
  ASSERT_FALSE(texts.texts.empty());
  // The first status text must warn that the patch is being forced onto a different ROM.
  EXPECT_EQ(texts.texts[0].rfind("Applying anyway: the patch is for another ROM", 0), 0u);
  Bytes damaged = patch;
  // Byte 6 is the first byte of the target size field; bytes 4 and 5 hold the source size.
  damaged[6] ^= 1;
  EXPECT_FALSE(ApplyUpsImage(damaged, source, target, true, texts).ok())
      << "the patch's own CRC32 is checked whatever the user says";
}

}  // namespace
}  // namespace zelvane
