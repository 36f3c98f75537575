// The header checksum: the sum of big-endian words from 0x200, read from files of any length and
// written back in place without touching anything else.
#include "catalog/RomChecksum.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelvane {
namespace {

using test::ReadFile;
using test::WriteFile;

// Builds a zero image of `size` bytes whose stored checksum word sits big-endian at 0x18E and
// 0x18F, below the summed region.
Bytes Rom(std::size_t size, std::uint16_t stored) {
  Bytes rom(size, 0);
  rom[0x18E] = static_cast<std::uint8_t>(stored >> 8);
  rom[0x18F] = static_cast<std::uint8_t>(stored);
  return rom;
}

TEST(RomChecksum, SumsWordsFrom200AndTakesAnOddLastByteAsAHighByte) {
  struct Case {
    Bytes tail;  // the bytes from 0x200
    std::uint16_t sum;
  };
  // In the three-byte case the odd byte counts as a high byte, so 0x1234 + 0x5600 = 0x6834. In the
  // wrap case 0xFFFF + 0x0002 = 0x10001, which is kept as 0x0001. An empty tail sums to zero.
  const Case cases[] = {
      {{}, 0x0000},
      {{0x12, 0x34}, 0x1234},
      {{0x12, 0x34, 0x56}, 0x1234 + 0x5600},
      {{0xFF, 0xFF, 0x00, 0x02}, 0x0001},  // the sum wraps at 16 bits
      {{0x01}, 0x0100},
  };
  for (const Case& c : cases) {
    // Exactly 0x200 bytes is the shortest image accepted, and each tail is appended after it.
    Bytes rom = Rom(0x200, 0xBEEF);
    rom.insert(rom.end(), c.tail.begin(), c.tail.end());
    RomChecksum checksum;
    ASSERT_TRUE(ChecksumOfImage(rom, checksum).ok());
    EXPECT_EQ(checksum.stored, 0xBEEF);
    EXPECT_EQ(checksum.computed, c.sum) << c.tail.size() << " bytes";
  }
}

TEST(RomChecksum, ReadsFilesAcrossChunksAsInMemory) {
  test::TempFolder folder;
  // The sizes are even and odd lengths, from the bare 0x200 minimum to over three megabytes.
  // However the file read is split into pieces, its sum must match the in-memory pass.
  for (const std::size_t size : {std::size_t{0x200}, std::size_t{0x201}, std::size_t{0x300001},
                                 std::size_t{0x100200}, std::size_t{0x100201}}) {
    Bytes rom = test::Pattern(size, static_cast<std::uint32_t>(size));
    const std::string path = folder.Path("rom.bin");
    WriteFile(path, rom);
    RomChecksum fromFile;
    RomChecksum fromMemory;
    ASSERT_TRUE(ReadRomChecksum(path, fromFile).ok());
    ASSERT_TRUE(ChecksumOfImage(rom, fromMemory).ok());
    EXPECT_EQ(fromFile.computed, fromMemory.computed) << size;
    EXPECT_EQ(fromFile.stored, fromMemory.stored) << size;
  }
}

// At an odd length of 0x4001 the last byte stands alone. The fix may change only 0x18E and 0x18F.
TEST(RomChecksum, FixWritesTheTwoBytesInPlaceAndNothingElse) {
  test::TempFolder folder;
  const std::string path = folder.Path("rom.bin");
  Bytes rom = test::Pattern(0x4001, 5);
  WriteFile(path, rom);
  RomChecksum before;
  ASSERT_TRUE(FixRomChecksum(path, before).ok());
  ASSERT_FALSE(before.ok()) << "the pattern's stored word should not happen to match";
  Bytes expected = rom;
  expected[0x18E] = static_cast<std::uint8_t>(before.computed >> 8);
  expected[0x18F] = static_cast<std::uint8_t>(before.computed);
  EXPECT_EQ(ReadFile(path), expected);

  RomChecksum after;
  ASSERT_TRUE(ReadRomChecksum(path, after).ok());
  EXPECT_TRUE(after.ok());
  EXPECT_EQ(after.computed, before.computed) << "the checksum does not cover its own field";
  // The modification time is taken before a second fix on a file that is already correct, which
  // must leave the file unwritten.
  const auto written = std::filesystem::last_write_time(path);
  ASSERT_TRUE(FixRomChecksum(path, after).ok());
  EXPECT_TRUE(after.ok());
  EXPECT_EQ(std::filesystem::last_write_time(path), written) << "a right checksum is not written";
}

// A 0x1FF-byte file ends before the summed region begins. All three entry points refuse it, and
// the failed fix leaves the file unchanged.
TEST(RomChecksum, RefusesWhatHoldsNoChecksum) {
  test::TempFolder folder;
  WriteFile(folder.Path("short.bin"), Bytes(0x1FF, 0));
  std::filesystem::create_directory(folder.Path("folder.bin"));
  for (const char* name : {"short.bin", "folder.bin", "missing.bin"}) {
    RomChecksum checksum;
    EXPECT_FALSE(ReadRomChecksum(folder.Path(name), checksum).ok()) << name;
    EXPECT_FALSE(FixRomChecksum(folder.Path(name), checksum).ok()) << name;
  }
  EXPECT_EQ(ReadFile(folder.Path("short.bin")), Bytes(0x1FF, 0));
  RomChecksum checksum;
  EXPECT_FALSE(ChecksumOfImage(Bytes(0x1FF, 0), checksum).ok());
}

TEST(RomChecksum, FixRefusesAReadOnlyFileEvenForRoot) {
  test::TempFolder folder;
  const std::string path = folder.Path("locked.bin");
  const Bytes rom = Rom(0x300, 0xBEEF);
  WriteFile(path, rom);
  // Only the owner's read bit remains. The refusal must name the read-only state, even for a user
  // such as root who could open the file anyway, and the bytes must come back unchanged.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  RomChecksum checksum;
  const Status fixed = FixRomChecksum(path, checksum);
  ASSERT_FALSE(fixed.ok());
  EXPECT_EQ(fixed.error(), "cannot write " + path + ": the file is read-only");
  EXPECT_EQ(ReadFile(path), rom);
}

}  // namespace
}  // namespace zelvane
