// Hashes of a file, checked against the published values for "abc" and for an empty file.
#include "utilities/core/RomHash.h"
#include "tests/support/TestFiles.h"
#include "tests/utilities/core/BpsTestPatch.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(RomHash, GivesTheStandardCrc32Md5AndSha1) {
  test::TempFolder folder;
  struct Case {
    Bytes content;
    std::uint32_t crc;
    const char* md5;
    const char* sha1;
  };
  const Case cases[] = {
      {{'a', 'b', 'c'},
       0x352441C2,
       "900150983cd24fb0d6963f7d28e17f72",
       "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {{}, 0, "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
  };
  for (const Case& c : cases) {
    test::WriteFile(folder.Path("f"), c.content);
    FileHashes hashes;
    ASSERT_TRUE(HashFile(folder.Path("f"), hashes).ok());
    EXPECT_EQ(hashes.crc32, c.crc);
    EXPECT_EQ(hashes.md5, c.md5);
    EXPECT_EQ(hashes.sha1, c.sha1);
    std::uint32_t crc = 1;
    ASSERT_TRUE(Crc32OfFile(folder.Path("f"), crc).ok());
    EXPECT_EQ(crc, c.crc);
  }
  // Across the reading pieces the sum goes on where it stopped.
  const Bytes large = test::Pattern((1 << 20) + 7, 3);
  test::WriteFile(folder.Path("large"), large);
  std::uint32_t crc = 0;
  ASSERT_TRUE(Crc32OfFile(folder.Path("large"), crc).ok());
  EXPECT_EQ(crc, test::ReferenceCrc32(large));
  FileHashes hashes;
  EXPECT_FALSE(HashFile(folder.Root().string(), hashes).ok()) << "a folder is no file";
}

}  // namespace
}  // namespace zelvane
