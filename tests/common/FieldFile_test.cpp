/*
 * Checks FieldFile, which opens an existing file in place and reads or writes byte ranges, single
 * bytes and two-byte words at given offsets, together with CheckWritableInPlace. The fixture
 * writes a 16-byte pattern to rom.bin before each test, and the tests compare the file on disk
 * with that pattern afterwards. A field that reaches past the end of the file, or past what the
 * file really holds, must fail and leave both the file and the caller's output variable untouched.
 * Opening never creates a file, refuses FIFOs and folders, and in read-write mode refuses files
 * that have no write bit.
 */
#include "common/FieldFile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace zelvane {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

class FieldFileTest : public testing::Test {
 protected:
  void SetUp() override { WriteFile(path, original); }
  TempFolder folder;
  const std::string path = folder.Path("rom.bin");
  const Bytes original = test::Pattern(16);
};

TEST_F(FieldFileTest, WritesInPlaceAndReadsBack) {
  FieldFile file;
  ASSERT_TRUE(file.Open(path).ok());
  ASSERT_TRUE(file.Write(4, Bytes{0xAB, 0xCD}).ok());
  // WriteWord stores the high byte first: 0x1234 written at 14 puts 0x12 at 14 and 0x34 at 15, as
  // the expected bytes below show.
  ASSERT_TRUE(file.WriteWord(14, 0x1234).ok());  // the last two bytes
  Bytes read;
  ASSERT_TRUE(file.Read(4, 2, read).ok());
  EXPECT_EQ(read, (Bytes{0xAB, 0xCD}));
  std::uint16_t word = 0;
  ASSERT_TRUE(file.ReadWord(14, word).ok());
  EXPECT_EQ(word, 0x1234);
  // The file is closed before ReadFile reads it again through a separate path.
  ASSERT_TRUE(file.Close().ok());

  Bytes expected = original;
  expected[4] = 0xAB;
  expected[5] = 0xCD;
  expected[14] = 0x12;
  expected[15] = 0x34;
  EXPECT_EQ(ReadFile(path), expected);
}

struct OutsideCase {
  std::uint64_t offset;
  std::size_t count;
};

// Pairs the fixture's 16-byte file with an offset and count that end beyond it.
class FieldPastTheEnd : public FieldFileTest, public testing::WithParamInterface<OutsideCase> {};

// Neither growing the file nor reading made-up zeros: the field is reported as not fitting.
TEST_P(FieldPastTheEnd, FailsAndLeavesTheFileAsItWas) {
  const auto [offset, count] = GetParam();
  FieldFile file;
  ASSERT_TRUE(file.Open(path).ok());
  // read starts as {0x77}, so a failing Read that resized or filled it would show.
  Bytes read = {0x77};
  const Status readStatus = file.Read(offset, count, read);
  EXPECT_FALSE(readStatus.ok());
  EXPECT_NE(readStatus.error().find("too short"), std::string::npos) << readStatus.error();
  EXPECT_EQ(read, Bytes{0x77});
  const Status writeStatus = file.Write(offset, Bytes(count, 0xEE));
  EXPECT_FALSE(writeStatus.ok());
  EXPECT_NE(writeStatus.error().find("too short"), std::string::npos) << writeStatus.error();
  ASSERT_TRUE(file.Close().ok());
  EXPECT_EQ(ReadFile(path), original);
}

// The cases are one byte over the end (15+2), a start at the end (16), one byte past the whole
// file (0+17), far beyond it, and an offset of 2^64−1 where offset plus count wraps round to 1 and
// must still count as past the end.
INSTANTIATE_TEST_SUITE_P(Fields, FieldPastTheEnd,
                         testing::Values(OutsideCase{15, 2}, OutsideCase{16, 1}, OutsideCase{0, 17},
                                         OutsideCase{0x11BD8, 2},
                                         OutsideCase{~std::uint64_t{0}, 2}));

TEST_F(FieldFileTest, NeverCreatesAMissingFile) {
  FieldFile file;
  const std::string missing = folder.Path("missing.bin");
  const Status opened = file.Open(missing);
  EXPECT_FALSE(opened.ok());
  EXPECT_NE(opened.error().find("missing.bin"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(file.Open(folder.Root().string()).ok());  // a folder is no field file
}

TEST_F(FieldFileTest, OpensOnlyRegularFilesAndNeverWaitsOnAFifo) {
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
  // The test would hang if either mode really opened the FIFO. Both modes must refuse it and leave
  // the object closed.
  for (const auto access : {FieldFile::Access::ReadOnly, FieldFile::Access::ReadWrite}) {
    FieldFile file;
    const Status opened = file.Open(folder.Path("fifo"), access);
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find("it is a FIFO"), std::string::npos) << opened.error();
    EXPECT_FALSE(file.IsOpen());
  }
}

// Files under /sys say they hold 4096 bytes and hold a few: every read past what they hold fails.
TEST(FieldFileShortRead, IsAFailureAndNoBytesAreMadeUp) {
  std::string path;
  // Takes the first candidate that is a regular file, reports a size of 4096 and yet reads back
  // under 100 bytes. The error_code keeps a missing path from throwing.
  for (const char* candidate :
       {"/sys/kernel/profiling", "/sys/power/state", "/sys/class/net/lo/address",
        "/sys/kernel/mm/transparent_hugepage/enabled"}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error) &&
        std::filesystem::file_size(candidate, error) == 4096 &&
        test::ReadFile(candidate).size() < 100) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) GTEST_SKIP() << "no file under /sys that reports more than it holds";
  FieldFile file;
  ASSERT_TRUE(file.Open(path, FieldFile::Access::ReadOnly).ok());
  Bytes read = {0x77};
  // Offset 200 lies inside the reported 4096 bytes but past what the file actually returns, so the
  // read must fail rather than hand back zeros.
  const Status field = file.Read(200, 16, read);
  EXPECT_FALSE(field.ok());
  EXPECT_NE(field.error().find("short"), std::string::npos) << field.error();
  EXPECT_EQ(read, Bytes{0x77});
  std::uint8_t byte = 0x55;
  // The byte and word reads at 4000 must fail the same way and leave their outputs at 0x55 and
  // 0x5555.
  EXPECT_FALSE(file.ReadByte(4000, byte).ok());
  EXPECT_EQ(byte, 0x55);
  std::uint16_t word = 0x5555;
  EXPECT_FALSE(file.ReadWord(4000, word).ok());
  EXPECT_EQ(word, 0x5555);
}

TEST_F(FieldFileTest, ReadOnlyAccessRefusesWrites) {
  FieldFile file;
  ASSERT_TRUE(file.Open(path, FieldFile::Access::ReadOnly).ok());
  std::uint8_t byte = 0;
  ASSERT_TRUE(file.ReadByte(3, byte).ok());
  EXPECT_EQ(byte, original[3]);
  // The file's own mode allows writing; the refusal comes from the ReadOnly access chosen at Open.
  EXPECT_FALSE(file.WriteByte(3, 0x00).ok());
  EXPECT_EQ(ReadFile(path), original);
}

// The rule holds for root too, who could write any file: no write bit means the file stays.
TEST_F(FieldFileTest, WritingInPlaceRefusesAReadOnlyFile) {
  struct Case {
    mode_t mode;
    bool writable;
  } const cases[] = {{0644, true}, {0200, true}, {0444, false}, {0400, false}, {0, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    FieldFile file;
    const Status opened = file.Open(path, FieldFile::Access::ReadWrite);
    EXPECT_EQ(opened.ok(), c.writable) << std::oct << c.mode;
    // CheckWritableInPlace must agree with Open for every mode.
    EXPECT_EQ(CheckWritableInPlace(path).ok(), c.writable) << std::oct << c.mode;
    if (!c.writable) {
      EXPECT_EQ(opened.error(), "cannot write " + path + ": the file is read-only");
      EXPECT_FALSE(file.IsOpen());
    }
  }
  // Mode 0644 is restored so that ReadFile can read the file back.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(ReadFile(path), original);
  // What is not a regular file keeps its own reason.
  const Status folderOpened =
      FieldFile().Open(folder.Root().string(), FieldFile::Access::ReadWrite);
  EXPECT_FALSE(folderOpened.ok());
  // A folder is refused with a reason of its own, not with the read-only message.
  EXPECT_EQ(folderOpened.error().find("read-only"), std::string::npos) << folderOpened.error();
}

}  // namespace
}  // namespace zelvane
