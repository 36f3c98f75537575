// SMD images read and written at the plain image's offsets, and how a file's form is judged.
#include "common/SmdImage.h"
#include "common/RomImageFile.h"
#include "tests/support/SmdImages.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::SmdOf;
using test::TempFolder;
using test::WriteFile;

// A plain image with "SEGA" at 0x100, as every cartridge header starts.
Bytes PlainRom(std::size_t blocks, std::uint32_t seed = 1) {
  // The pattern fills whole 16 KiB blocks, so SmdOf can split them into halves, and "SEGA" at
  // 0x100 gives JudgeRomForm its header mark to find.
  Bytes plain = Pattern(blocks * kSmdBlockSize, seed);
  std::memcpy(plain.data() + 0x100, "SEGA", 4);
  return plain;
}

// Within each 16384-byte block, an even plain offset goes to the block's second half and an odd
// one to the first half, at offset/2, after the 512-byte header: 0x18F is odd, so it maps to 512 +
// 0xC7, and 3*16384+7 maps to 512 + 3*16384 + 3.
TEST(SmdFileOffset, MapsPlainOffsetsIntoTheirBlockHalves) {
  struct {
    std::uint64_t plain, file;
  } const cases[] = {{0, 512 + 8192},      {1, 512},
                     {2, 512 + 8193},      {0x18F, 512 + 0xC7},
                     {16383, 512 + 8191},  {16384, 512 + 16384 + 8192},
                     {16385, 512 + 16384}, {3 * 16384 + 7, 512 + 3 * 16384 + 3}};
  for (const auto& c : cases) EXPECT_EQ(SmdFileOffset(c.plain), c.file) << c.plain;
}

TEST(JudgeRomForm, TellsBinFromSmd) {
  Bytes binOfSmdLength = PlainRom(2);
  // Cutting the file to exactly one SMD's length means the length alone cannot decide the form,
  // and "SEGA" at 0x100 of the file as it stands outweighs the copier's mark.
  binOfSmdLength.resize(kSmdHeaderSize + kSmdBlockSize);
  binOfSmdLength[8] = 0xAA;  // the copier's mark where a BIN holds its vectors
  binOfSmdLength[9] = 0xBB;
  // One pattern block wrapped without the mark, so neither reading of it finds "SEGA".
  Bytes unmarkedNoSega = SmdOf(Pattern(kSmdBlockSize), false);
  struct {
    const char* what;
    Bytes file;
    RomForm form;
  } const cases[] = {
      {"a BIN", PlainRom(2), RomForm::Bin},
      {"a BIN of an SMD's length, with the mark, holding SEGA itself", binOfSmdLength,
       RomForm::Bin},
      {"a marked SMD", SmdOf(PlainRom(2)), RomForm::Smd},
      {"an unmarked SMD whose first block holds SEGA", SmdOf(PlainRom(1), false), RomForm::Smd},
      {"an SMD's length, no mark, no SEGA either way", unmarkedNoSega, RomForm::Bin},
      {"a short unmarked file", Bytes(100, 0), RomForm::Bin},
  };
  for (const auto& c : cases) {
    // form starts out as the wrong answer, so the check below proves that JudgeRomForm wrote it.
    RomForm form = c.form == RomForm::Bin ? RomForm::Smd : RomForm::Bin;
    // Only the header and first block are passed, with the full size given apart from them, so the
    // judgement rests on those bytes and the length.
    const std::size_t head = std::min(c.file.size(), kSmdHeaderSize + kSmdBlockSize);
    ASSERT_TRUE(JudgeRomForm(std::span(c.file).first(head), c.file.size(), form).ok()) << c.what;
    EXPECT_EQ(form, c.form) << c.what;
  }
}

// A marked file must be 512 bytes plus at least one whole block and agree with its header's count;
// byte 0 set to 2 is reported as 3 blocks, and even a 64-byte cut is still taken as marked.
TEST(JudgeRomForm, RefusesMarkedFilesThatDoNotFit) {
  const Bytes smd = SmdOf(PlainRom(2));
  Bytes longer = smd;
  longer.push_back(0);
  Bytes headerOnly(smd.begin(), smd.begin() + kSmdHeaderSize);
  headerOnly[0] = 0;
  Bytes claimsThree = smd;
  claimsThree[0] = 2;
  Bytes tiny(smd.begin(), smd.begin() + 64);
  struct {
    const char* what;
    Bytes file;
    const char* message;
  } const cases[] = {
      {"a byte past the last block", longer, "is not 512 + a multiple of 16384"},
      {"shorter than its header", tiny, "is not 512 + a multiple of 16384"},
      {"a header and nothing else", headerOnly, "a header and no 16 KiB blocks"},
      {"a header claiming another count", claimsThree, "its header says 3 blocks"},
  };
  for (const auto& c : cases) {
    // Bin is where form starts, and each case must fail outright rather than fall back to that
    // answer.
    RomForm form = RomForm::Bin;
    const std::size_t head = std::min(c.file.size(), kSmdHeaderSize + kSmdBlockSize);
    const Status judged = JudgeRomForm(std::span(c.file).first(head), c.file.size(), form);
    ASSERT_FALSE(judged.ok()) << c.what;
    EXPECT_NE(judged.error().find(c.message), std::string::npos)
        << c.what << ": " << judged.error();
  }
}

TEST(RomImageFile, ReadsAnSmdAsItsPlainImage) {
  TempFolder folder;
  const Bytes plain = PlainRom(3);
  const std::string path = folder.Path("rom.smd");
  WriteFile(path, SmdOf(plain));
  RomImageFile file;
  ASSERT_TRUE(file.Open(path, FieldFile::Access::ReadOnly).ok());
  EXPECT_EQ(file.Form(), RomForm::Smd);
  // Size counts only the plain image, so the 512-byte header is left out.
  EXPECT_EQ(file.Size(), plain.size());
  struct {
    std::uint64_t at;
    std::size_t count;
  } const ranges[] = {{0, 1}, {1, 5}, {0x120, 0x6E}, {16383, 2}, {16380, 16400}, {0, 3 * 16384}};
  for (const auto& r : ranges) {
    Bytes bytes;
    ASSERT_TRUE(file.Read(r.at, r.count, bytes).ok()) << r.at;
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), plain.begin() + r.at)) << r.at;
  }
  Bytes past;
  // 3*16384-1 is the last image byte, so a two-byte read reaches one byte past the image and is
  // refused.
  EXPECT_FALSE(file.Read(3 * 16384 - 1, 2, past).ok()) << "the header is no part of the image";
}

// Writes start at even and odd offsets and cross a block boundary, in both forms, and the whole
// file must equal a fresh SmdOf of the edited image, so no neighbouring byte moves.
TEST(RomImageFile, WritesOnlyTheBytesItNamesInBothForms) {
  TempFolder folder;
  const Bytes plain = PlainRom(3);
  const Bytes edit = {1, 2, 3, 4, 5, 6, 7};
  struct {
    const char* what;
    std::uint64_t at;
  } const cases[] = {{"even start", 0x200}, {"odd start", 0x3A5}, {"across blocks", 16381}};
  for (const auto& c : cases) {
    for (const bool smd : {false, true}) {
      const std::string path = folder.Path(smd ? "rom.smd" : "rom.bin");
      // Every pass writes the file anew, so edits made by earlier passes do not pile up.
      WriteFile(path, smd ? SmdOf(plain) : plain);
      RomImageFile file;
      ASSERT_TRUE(file.Open(path).ok());
      ASSERT_TRUE(file.Write(c.at, edit).ok()) << c.what;
      ASSERT_TRUE(file.Close().ok());
      Bytes changed = plain;
      std::copy(edit.begin(), edit.end(), changed.begin() + static_cast<std::ptrdiff_t>(c.at));
      EXPECT_EQ(ReadFile(path), smd ? SmdOf(changed) : changed) << c.what << (smd ? " SMD" : "");
    }
  }
}

TEST(RomImageFile, RefusesAWriteReachingPastTheImageAndLeavesTheFile) {
  TempFolder folder;
  const Bytes smd = SmdOf(PlainRom(1));
  const std::string path = folder.Path("rom.smd");
  WriteFile(path, smd);
  RomImageFile file;
  ASSERT_TRUE(file.Open(path).ok());
  const Bytes two = {9, 9};
  // In a one-block image, kSmdBlockSize - 1 is the last byte, so the second byte falls past the
  // end and the whole write is refused.
  EXPECT_FALSE(file.Write(kSmdBlockSize - 1, two).ok());
  ASSERT_TRUE(file.Close().ok());
  // Not even the byte that did fit was written.
  EXPECT_EQ(ReadFile(path), smd);
}

}  // namespace
}  // namespace zelvane
