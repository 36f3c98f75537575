/*
 * Tests the Knuckles layout and the lock-on helpers against a 64 KiB pattern ROM in a temp file.
 * The two catalog codes share one layout. Each music list reads and writes a single byte of a
 * 26-byte table. ReadLockOnClean and CleanLockOn work only on the bytes at 0x3B5 and 0x433. Load
 * writes the ROM first and then builds and loads a fresh EditorModel, so every check starts from
 * what is on disk.
 */
#include "editors/core/KnucklesLayout.h"
#include "editors/core/EditorCatalog.h"
#include "fields/EditorModel.h"
#include "fields/TextCodecs.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvane {
namespace {

using test::Pattern;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

constexpr std::size_t kRomSize = 0x10000;

class KnucklesTest : public ::testing::Test {
 protected:
  KnucklesTest() : rom_(folder_.Path("sk.bin")) {}
  EditorModel Load(const Bytes& rom) {
    WriteFile(rom_, rom);
    EditorModel model(KnucklesLayout(), KnucklesInitialValues());
    const Status loaded = model.Load(rom_);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    return model;
  }
  // The music lists come right after the level texts, so list n is field kKnucklesLevelTexts + n.
  std::size_t List(int list) const { return kKnucklesLevelTexts + list; }

  TempFolder folder_;
  std::string rom_;
};

TEST_F(KnucklesTest, BothKnucklesCodesShareOneLayoutAtTheSameOffsets) {
  const auto sk = RomEditorLayoutFor("SK");
  const auto s3k = RomEditorLayoutFor("S3K");
  ASSERT_TRUE(sk && s3k);
  EXPECT_EQ(sk->layout, s3k->layout);
  const auto& fields = sk->layout->fields;
  // The layout has 17 text fields and then 24 lists, so field 17 is the first list.
  ASSERT_EQ(fields.size(), 17u + 24u);
  EXPECT_EQ(fields[0].name, "txtLevelSelect(0)");
  EXPECT_EQ(fields[0].offset, 0x80E7u);
  EXPECT_EQ(fields[12].width, 8u);
  EXPECT_EQ(fields[16].offset, 0x81A2u);
  EXPECT_EQ(fields[17].name, "cbo1PZones(0)");
}

TEST_F(KnucklesTest, MusicListsShowTheirByteAndWriteOnlyIt) {
  Bytes rom = Pattern(kRomSize);
  for (int i = 0; i < 26; ++i) rom[kKnucklesMusicTable + i] = static_cast<std::uint8_t>(0x20 + i);
  // Only byte 14 breaks the 0x20 + i run, and list 12 shows it, so the lists do not follow the
  // table's byte order.
  rom[kKnucklesMusicTable + 14] = 0x2F;
  EditorModel model = Load(rom);
  EXPECT_EQ(model.Layout().fields[List(12)].codec->Show(model.Values().Value(List(12))), "2F");
  EXPECT_EQ(model.Values().Value(List(14)).number, 0x28) << "Flying Battery act 1 is byte 8";
  EXPECT_EQ(model.Values().Value(List(23)).number, 0x20 + 24) << "Doomsday is byte 24";

  // "0A" fits in a byte and "100" does not, so Set refuses the second and the field keeps 0x0A.
  ASSERT_TRUE(model.Set("cbo1PZones(8)", "0A").ok());
  EXPECT_FALSE(model.Set("cbo1PZones(8)", "100").ok());
  ASSERT_TRUE(model.Save(rom_).ok());
  Bytes expected = rom;
  expected[0x5F8C] = 0x0A;
  // Only the byte of list 8, at 0x5F8C, differs from the loaded ROM.
  EXPECT_EQ(ReadFile(rom_), expected);

  // Every list moved: bytes 21 and 25, which have none, keep their values.
  for (int list = 0; list < kKnucklesMusicLists; ++list) {
    model.Change(List(list), {.number = 0x99});
  }
  ASSERT_TRUE(model.Save(rom_).ok());
  const Bytes saved = ReadFile(rom_);
  for (int byte = 0; byte < 26; ++byte) {
    const bool listless = byte == 21 || byte == 25;
    EXPECT_EQ(saved[kKnucklesMusicTable + byte], listless ? 0x20 + byte : 0x99) << byte;
  }
}

TEST_F(KnucklesTest, LockOnBytesDecideCleanOrDirty) {
  struct Case {
    std::uint8_t first, second;
    bool clean;
  };
  // The file counts as clean only when 0x3B5 holds 0x02 and 0x433 holds 0x2C; swapped or zeroed
  // values count as dirty.
  const Case cases[] = {{0x02, 0x2C, true},
                        {0x02, 0x2D, false},
                        {0x03, 0x2C, false},
                        {0x00, 0x00, false},
                        {0x2C, 0x02, false}};
  for (const Case& c : cases) {
    Bytes rom = Pattern(kRomSize);
    rom[0x3B5] = c.first;
    rom[0x433] = c.second;
    WriteFile(rom_, rom);
    // clean starts as the wrong answer, so the check proves ReadLockOnClean set it.
    bool clean = !c.clean;
    ASSERT_TRUE(ReadLockOnClean(rom_, clean).ok());
    EXPECT_EQ(clean, c.clean) << int{c.first} << "/" << int{c.second};
  }
}

// Cleaning writes 0x02 and 0x2C at the two lock-on offsets, leaves every other byte alone, and
// leaves the file reading as clean.
TEST_F(KnucklesTest, CleaningWritesExactlyTwoBytes) {
  Bytes rom = Pattern(kRomSize);
  rom[0x3B5] = 0x01;
  rom[0x433] = 0x01;
  WriteFile(rom_, rom);
  ASSERT_TRUE(CleanLockOn(rom_).ok());
  Bytes expected = rom;
  expected[0x3B5] = 0x02;
  expected[0x433] = 0x2C;
  EXPECT_EQ(ReadFile(rom_), expected);
  bool clean = false;
  ASSERT_TRUE(ReadLockOnClean(rom_, clean).ok());
  EXPECT_TRUE(clean);
}

TEST_F(KnucklesTest, CleaningRefusesWhatItCannotWriteWhole) {
  struct Case {
    const char* what;
    std::size_t size;
    mode_t mode;
    const char* reason;
  };
  // A 0x400-byte file holds 0x3B5 but not 0x433, so cleaning must refuse before writing the first
  // byte; the empty reason matches any message.
  const Case cases[] = {
      {"read-only", kRomSize, 0444, "read-only"},
      {"ends between the two bytes", 0x400, 0644, ""},
  };
  for (const Case& c : cases) {
    Bytes rom = Pattern(c.size);
    rom[0x3B5] = 0x01;
    WriteFile(rom_, rom);
    ASSERT_EQ(::chmod(rom_.c_str(), c.mode), 0);
    const Status cleaned = CleanLockOn(rom_);
    EXPECT_FALSE(cleaned.ok()) << c.what;
    EXPECT_NE(cleaned.error().find(c.reason), std::string::npos) << cleaned.error();
    EXPECT_EQ(ReadFile(rom_), rom) << c.what << ": not one byte written";
    // The mode is restored so that the next case can write the file again.
    ASSERT_EQ(::chmod(rom_.c_str(), 0644), 0);
  }
  ::unlink(rom_.c_str());
  // Once the file is gone, both cleaning and reading fail.
  EXPECT_FALSE(CleanLockOn(rom_).ok()) << "a vanished file";
  bool clean = true;
  EXPECT_FALSE(ReadLockOnClean(rom_, clean).ok());
}

}  // namespace
}  // namespace zelvane
