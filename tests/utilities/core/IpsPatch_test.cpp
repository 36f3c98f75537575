/*
 * Checks IPS patching two ways: PatchImage on an image held in memory, driven by a table of
 * hand-built patches, and ApplyIpsPatch or ApplyPatches, which go from ROM and patch files to an
 * output file. The Patch builder writes each patch byte by byte, and With and Head describe the
 * image expected. The file tests compare what was written, what was left untouched and what was
 * reported to the progress sink. A failing patch must leave the in-memory image equal to the ROM
 * and no output or extra file in the folder, while the file path must give the same bytes as
 * patching the whole image in memory.
 */
#include "utilities/core/IpsPatch.h"
#include "tests/support/TestFiles.h"
#include "utilities/core/PatchApply.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::RecordingProgress;
using test::TempFolder;
using test::WriteFile;

// Builds a patch record by record.
class Patch {
 public:
  // Every patch opens with the five header bytes; the table cases drop or change them to test the
  // header check.
  Patch() : bytes_{'P', 'A', 'T', 'C', 'H'} {}
  // A plain record is a 3-byte offset, a 2-byte length and the data; a length above 0xFFFF keeps
  // only its low 16 bits, so callers stay under it.
  Patch& Record(std::uint32_t offset, const Bytes& data) {
    Offset(offset);
    Number(data.size(), 2);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  // A run is a record of length 0 followed by a 2-byte count and the one fill byte, 8 bytes in
  // all.
  Patch& Run(std::uint32_t offset, std::uint16_t count, std::uint8_t fill) {
    Offset(offset);
    Number(0, 2);
    Number(count, 2);
    bytes_.push_back(fill);
    return *this;
  }
  Patch& End() { return Raw({'E', 'O', 'F'}); }
  Patch& Raw(const Bytes& raw) {
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
  }
  // Writes value big-endian in width bytes, dropping higher bits: Number(0x200, 3) gives 00 02 00.
  // Called after End, it appends the truncation length.
  Patch& Number(std::uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i)
      bytes_.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    return *this;
  }
  Bytes bytes() const { return bytes_; }

 private:
  void Offset(std::uint32_t offset) { Number(offset, 3); }
  Bytes bytes_;
};

// A 0x400-byte ROM that every table case starts from.
const Bytes kRom = Pattern(0x400, 9);

// Grows the image with zeros when data ends past its end, so it also describes patches that
// lengthen the ROM: With(kRom, 0x410, {7, 8}) gives 0x412 bytes with 0x400..0x40F zero.
Bytes With(Bytes image, std::size_t offset, const Bytes& data) {
  if (image.size() < offset + data.size()) image.resize(offset + data.size(), 0);
  std::copy(data.begin(), data.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
  return image;
}

// Cuts or zero-extends the image to exactly length bytes, as a truncation after "EOF" is expected
// to.
Bytes Head(Bytes image, std::size_t length) {
  image.resize(length);
  return image;
}

// One table row: expected is read only when error is null, and error is a substring the failure
// message must contain.
struct PatchCase {
  const char* name;
  Bytes patch;
  Bytes expected;     // the image after patching
  const char* error;  // nullptr: applies
};

class IpsRecords : public testing::TestWithParam<PatchCase> {};

// On failure the image must still equal kRom, so PatchImage may not leave applied any record that
// came before the fault.
TEST_P(IpsRecords, Apply) {
  const PatchCase& c = GetParam();
  Bytes image = kRom;
  SilentProgress progress;
  const Status result = PatchImage(c.patch, image, progress);
  if (c.error != nullptr) {
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
    EXPECT_EQ(image, kRom);
    return;
  }
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(image, c.expected);
}

// 0x8001 bytes, so the length field's top bit is set, which a signed 16-bit read would take as
// negative.
const Bytes kLong = Pattern(0x8001, 4);

// Worked sizes behind the rows: a run of 4 at 0x3FE ends at 0x402 and lengthens the ROM by 2;
// "ends at 0xC" is 5 header bytes plus 3 offset, 2 length and 2 data bytes; a truncation to 0x800
// lies above the 0x400-byte ROM and changes nothing; RunCutShort stops after the first byte of the
// count.
INSTANTIATE_TEST_SUITE_P(
    Records, IpsRecords,
    testing::Values(
        PatchCase{"OneRecord", Patch().Record(0x200, {0x4E, 0x71}).End().bytes(),
                  With(kRom, 0x200, {0x4E, 0x71}), nullptr},
        PatchCase{"LaterRecordWinsWhereTheyOverlap",
                  Patch().Record(0x10, {1, 2, 3, 4}).Record(0x12, {9, 9}).End().bytes(),
                  With(kRom, 0x10, {1, 2, 9, 9}), nullptr},
        PatchCase{"PastTheEndLengthens", Patch().Record(0x410, {7, 8}).End().bytes(),
                  With(With(kRom, 0x400, Bytes(0x10, 0)), 0x410, {7, 8}), nullptr},
        PatchCase{"LengthOf0x8000AndMoreIsUnsigned", Patch().Record(0x20, kLong).End().bytes(),
                  With(kRom, 0x20, kLong), nullptr},
        PatchCase{"RunLength", Patch().Run(0x3FE, 4, 0xAB).End().bytes(),
                  With(kRom, 0x3FE, Bytes(4, 0xAB)), nullptr},
        PatchCase{"RunOfLength0", Patch().Run(0x10, 0, 0xAB).End().bytes(), {}, "length of 0"},
        PatchCase{"TruncationAfterTheEnd", Patch().Record(0, {5}).End().Number(0x200, 3).bytes(),
                  Head(With(kRom, 0, {5}), 0x200), nullptr},
        PatchCase{"TruncationNeverLengthens", Patch().End().Number(0x800, 3).bytes(), kRom,
                  nullptr},
        PatchCase{"NoEndMarkerAfterAWholeRecord",
                  Patch().Record(0x30, {6, 6}).bytes(),
                  {},
                  "ends at 0xC without \"EOF\""},
        PatchCase{"NoRecordAndNoEndMarker", Patch().bytes(), {}, "without \"EOF\""},
        PatchCase{"OnlyTheEndMarker", Patch().End().bytes(), kRom, nullptr},
        PatchCase{"DataRunsPastThePatchEnd",
                  Patch().Raw({0x00, 0x00, 0x30, 0x00, 0x02, 0x06}).bytes(),
                  {},
                  "runs past the end"},
        PatchCase{"HalfARecordHeader",
                  Patch().Record(0x30, {6}).Raw({0x00, 0x01}).bytes(),
                  {},
                  "runs past the end"},
        PatchCase{"RunCutShort",
                  Patch().Raw({0x00, 0x00, 0x10, 0x00, 0x00, 0x00}).bytes(),
                  {},
                  "runs past the end"},
        PatchCase{"NoPatchHeader", Bytes{'P', 'A', 'T', 'C', 'X', 'E', 'O', 'F'}, {}, "PATCH"},
        PatchCase{"EmptyPatch", Bytes{}, {}, "PATCH"}),
    [](const auto& info) { return info.param.name; });

// Each test gets a fresh TempFolder; folder is declared first because the path members below are
// built from it in declaration order. SetUp writes the ROM and a one-record patch that the first
// test uses as it is.
class IpsFiles : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(rom, kRom);
    WriteFile(patch, Patch().Record(0x200, {0x4E, 0x71}).End().bytes());
  }
  TempFolder folder;
  const std::string rom = folder.Path("rom.bin");
  const std::string patch = folder.Path("hack.ips");
  const std::string output = folder.Path("out.bin");
};

// The range's top is the patch length: 5 header bytes, 5 + 2 for the record and 3 for "EOF" make
// 15.
TEST_F(IpsFiles, WritesThePatchedCopyAndLeavesTheRom) {
  RecordingProgress progress;
  ASSERT_TRUE(ApplyIpsPatch(rom, patch, output, progress).ok());
  EXPECT_EQ(ReadFile(output), With(kRom, 0x200, {0x4E, 0x71}));
  // The ROM file itself must come through unwritten.
  EXPECT_EQ(ReadFile(rom), kRom);
  // The bar follows the reading: after the record's header, after its data, at the end marker;
  // at the end the value comes down before the range narrows.
  EXPECT_EQ(progress.log,
            (std::vector<std::string>{"status Patching ROM...", "range 0..15", "value 0", "value 6",
                                      "value 8", "value 13", "value 0", "range 0..100",
                                      "status ROM Patched."}));
}

// The range here is 22: 5 header bytes, 8 for the run, 5 + 1 for the record and 3 for "EOF".
TEST_F(IpsFiles, ProgressCountsRuns) {
  WriteFile(patch, Patch().Run(0x10, 4, 0xAB).Record(0x20, {1}).End().bytes());
  RecordingProgress progress;
  ASSERT_TRUE(ApplyIpsPatch(rom, patch, output, progress).ok());
  EXPECT_EQ(progress.ranges.front(), std::make_pair(std::int64_t{0}, std::int64_t{22}));
  EXPECT_EQ(progress.values, (std::vector<std::int64_t>{0, 6, 9, 14, 15, 20, 0}));
}

// A patch's size has no limit (records may repeat): it is read piece by piece, never whole, and
// a huge one that goes wrong fails like a small one.
TEST_F(IpsFiles, HugePatchesAreReadPieceByPiece) {
  // Each patch begins sound or broken and is then padded with zeros to 200 GiB. In the first case
  // the zeros after the record read as a run record at 0xB (5 + 3 + 2 + 1) with count 0; the
  // second fails on its header.
  const std::pair<Bytes, const char*> cases[] = {
      {Patch().Record(0x10, {0xAA}).bytes(), "the run-length record at 0xB has a length of 0"},
      {Bytes{'N', 'O', 'T', ' ', 'A'}, "it does not begin with \"PATCH\""},
  };
  for (const auto& [start, why] : cases) {
    WriteFile(patch, start);
    std::filesystem::resize_file(patch, std::uint64_t{200} << 30);  // sparse: zeros cost nothing
    SilentProgress progress;
    const Status result = ApplyIpsPatch(rom, patch, output, progress);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), std::string("Invalid IPS patch: ") + why);
    // Neither failure may leave out.bin or any temporary file in the folder.
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"rom.bin", "hack.ips"}));
  }
}

// A sound patch too large to be held whole (its records repeat) is read through a small buffer
// twice, once to check it and once to apply it, alone and combined with another patch; records
// cross the buffer's borders and later ones win.
TEST_F(IpsFiles, ALargePatchIsReadInPiecesAloneAndCombined) {
  // A 0x30000-byte ROM, so every record below stays inside it.
  const Bytes big = Pattern(0x30000, 3);
  WriteFile(rom, big);
  Patch large;
  Bytes last;
  // The 270 records cycle over offsets 0x100..0x102 with lengths 0xFFFF..0xFFFD, so each ends at
  // 0x100FF and the patch grows past 16 MiB, as checked below.
  for (std::uint32_t k = 0; k < 270; ++k) {
    last = Pattern(0xFFFF - k % 3, k);
    large.Record(0x100 + k % 3, last);
  }
  // The last record, k = 269, starts at 0x102.
  const std::uint32_t lastAt = 0x100 + 269 % 3;
  large.Run(0x10, 5, 0xAB).End();
  ASSERT_GT(large.bytes().size(), std::size_t{16} << 20);
  WriteFile(patch, large.bytes());
  Bytes expected = With(With(big, lastAt, last), 0x10, Bytes(5, 0xAB));
  // The records before the last one show where they reach past it.
  for (std::uint32_t k = 267; k < 269; ++k) {
    // All three offsets end at 0x100FF, so only 0x100 (from k = 267) and 0x101 (from k = 268,
    // written after it) lie outside the last record.
    const Bytes data = Pattern(0xFFFF - k % 3, k);
    const std::uint32_t at = 0x100 + k % 3;
    for (std::size_t i = 0; i < data.size(); ++i) {
      if (at + i < lastAt || at + i >= lastAt + last.size()) expected[at + i] = data[i];
    }
  }
  SilentProgress progress;
  ASSERT_TRUE(ApplyIpsPatch(rom, patch, output, progress).ok());
  EXPECT_EQ(ReadFile(output), expected);

  const std::string other = folder.Path("other.ips");
  WriteFile(other, Patch().Record(0x20000, {1, 2, 3}).End().bytes());
  // The second patch is applied on top of the first in one call, so its record at 0x20000 joins
  // the expected image from above.
  ASSERT_TRUE(ApplyPatches({rom, {patch, other}, output}, progress).ok());
  EXPECT_EQ(ReadFile(output), With(expected, 0x20000, {1, 2, 3}));
}

// Records reach at most 16 MiB and 64 KiB into the image; a longer ROM passes through unchanged
// behind them.
TEST_F(IpsFiles, ARomLongerThanAnyRecordReachesStreamsThrough) {
  // 0x1060001 bytes: the record at 0xFFFFFF, the highest 3-byte offset, holds 0xFFFF bytes and
  // ends at 0x100FFFE, and the 0x50001 bytes after 0x1010000 lie past any record's reach.
  const Bytes big = Pattern(0x1010000 + 0x50001, 7);
  WriteFile(rom, big);
  const Bytes data = Pattern(0xFFFF, 8);
  // The run at 0x100 comes after the high record, so records need not arrive in offset order.
  WriteFile(patch, Patch().Record(0xFFFFFF, data).Run(0x100, 3, 0x11).End().bytes());
  SilentProgress progress;
  ASSERT_TRUE(ApplyIpsPatch(rom, patch, output, progress).ok());
  EXPECT_EQ(ReadFile(output), With(With(big, 0xFFFFFF, data), 0x100, Bytes(3, 0x11)));
}

TEST_F(IpsFiles, MalformedPatchIsAFailureWithNoOutput) {
  WriteFile(patch, Patch().Run(0x10, 0, 0xFF).End().bytes());
  // An existing output file must survive a failed patch byte for byte.
  WriteFile(output, {1, 2, 3});
  RecordingProgress progress;
  const Status result = ApplyIpsPatch(rom, patch, output, progress);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(progress.statuses.back(), "Error: " + result.error());
  EXPECT_EQ(std::count(progress.statuses.begin(), progress.statuses.end(), "ROM Patched."), 0);
  EXPECT_EQ(ReadFile(output), (Bytes{1, 2, 3}));
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"rom.bin", "hack.ips", "out.bin"}));
}

// The ROM streams through in pieces of 256 KiB: records across their borders land whole.
TEST_F(IpsFiles, RecordsAcrossPieceBordersAndPastTheEnd) {
  // 0x96000 bytes: two whole 0x40000 pieces and part of a third.
  const Bytes big = Pattern(0x96000, 5);
  WriteFile(rom, big);
  const Bytes data = Pattern(0x20, 6);
  // The first record crosses 0x40000, the run crosses 0x80000, the third starts 0x10 past the end
  // so zeros fill the gap, and the last overwrites one byte inside the first.
  WriteFile(patch, Patch()
                       .Record(0x3FFF0, data)
                       .Run(0x7FFFE, 4, 0xCC)
                       .Record(0x96010, {1, 2})
                       .Record(0x3FFF8, {0xEE})
                       .End()
                       .bytes());
  SilentProgress progress;
  ASSERT_TRUE(ApplyIpsPatch(rom, patch, output, progress).ok());
  Bytes expected = With(big, 0x3FFF0, data);
  expected = With(expected, 0x3FFF8, {0xEE});
  expected = With(expected, 0x7FFFE, Bytes(4, 0xCC));
  expected = With(expected, 0x96010, {1, 2});
  EXPECT_EQ(ReadFile(output), expected);

  // Truncating to 0x40001 keeps one byte past the first piece.
  WriteFile(patch, Patch().Record(0x10, {9}).End().Number(0x40001, 3).bytes());
  ASSERT_TRUE(ApplyIpsPatch(rom, patch, output, progress).ok());
  EXPECT_EQ(ReadFile(output), Head(With(big, 0x10, {9}), 0x40001));
}

// Random records, many across the 256 KiB pieces the ROM is written in and over each other:
// the file written piece by piece equals the image patched whole in memory, whether the patch
// grows the ROM, cuts it, or neither.
TEST_F(IpsFiles, PiecesEqualTheWholeImage) {
  // reach bounds the random offsets; 0xC1000 lets records start past the 0x96000-byte ROM so the
  // image grows.
  struct Shape {
    const char* name;
    std::uint32_t reach;  // records start below this
    int cut;              // a cut length after "EOF", or -1
  };
  const Shape shapes[] = {{"inside", 0x90000, -1},
                          {"grows", 0xC1000, -1},
                          {"cut", 0x90000, 0x40010},
                          {"grows-then-cut", 0xC1000, 0xA0000}};
  const Bytes big = Pattern(0x96000, 5);
  WriteFile(rom, big);
  // seed is not reset between shapes, so each shape gets different records.
  std::uint32_t seed = 11;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Patch p;
    for (int k = 0; k < 400; ++k) {
      // Every fourth record starts up to 39 bytes below 0x40000, 0x80000 or 0xC0000, so it tends
      // to cross a piece border. Lengths are 1..64 except every 50th, which may reach 0xFFFF, and
      // every third record is a run.
      const std::uint32_t at = k % 4 == 0 ? 0x40000 * (1 + next(3)) - next(40) : next(shape.reach);
      const auto length = static_cast<std::uint16_t>(1 + next(k % 50 == 0 ? 0xFFFF : 64));
      if (k % 3 == 0) {
        p.Run(at, length, static_cast<std::uint8_t>(k));
      } else {
        p.Record(at, Pattern(length, static_cast<std::uint32_t>(k)));
      }
    }
    p.End();
    if (shape.cut >= 0) p.Number(static_cast<std::uint32_t>(shape.cut), 3);
    WriteFile(patch, p.bytes());
    Bytes expected = big;
    SilentProgress progress;
    // PatchImage on the whole image in memory is the reference that the streamed file must equal.
    ASSERT_TRUE(PatchImage(p.bytes(), expected, progress).ok());
    ASSERT_TRUE(ApplyIpsPatch(rom, patch, output, progress).ok());
    EXPECT_EQ(ReadFile(output), expected);
  }
}

TEST_F(IpsFiles, MatchesTheGoldenFile) {
  const std::string golden = std::string(ZELVANE_TEST_DATA) + "/utilities/";
  SilentProgress progress;
  ASSERT_TRUE(
      ApplyIpsPatch(golden + "small-rom.bin", golden + "small-patch.ips", output, progress).ok());
  EXPECT_EQ(ReadFile(output), ReadFile(golden + "small-patched.bin"));
}

}  // namespace
}  // namespace zelvane
