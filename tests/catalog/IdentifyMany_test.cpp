#include "catalog/IdentifyMany.h"
#include "catalog/RomCatalog.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zelvane {
namespace {

// A plain image of one of a few games, told apart by the serial's release digits.
Bytes PlainImage(int which) {
  Bytes rom(0x400, 0);
  const std::string serial = "GM 00001009-0" + std::to_string(which % 10);
  const std::string mark = "SEGA";
  std::copy(mark.begin(), mark.end(), rom.begin() + 0x100);
  std::copy(serial.begin(), serial.end(), rom.begin() + 0x180);
  return rom;
}

// Many files, some of them missing or folders, spread over more blocks than one thread takes at
// a time: each place holds what recognising its own file alone gives, failures included.
TEST(IdentifyMany, EachFileInItsOwnPlace) {
  test::TempFolder folder;
  std::vector<std::string> paths;
  for (int i = 0; i < 700; ++i) {
    const std::string path = folder.Path(std::to_string(i) + ".bin");
    if (i % 97 == 5) {
      std::filesystem::create_directory(path);
    } else if (i % 89 != 3) {
      test::WriteFile(path, PlainImage(i));
    }
    paths.push_back(path);
  }
  std::vector<RomIdentity> found(paths.size());
  IdentifyRomFiles(paths, found);
  int failures = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::string code;
    std::string serial;
    const Status alone = IdentifyRomFile(paths[i], code, serial);
    ASSERT_EQ(found[i].status.ok(), alone.ok()) << paths[i];
    failures += alone.ok() ? 0 : 1;
    if (!alone.ok()) {
      EXPECT_EQ(found[i].status.error(), alone.error());
      continue;
    }
    EXPECT_EQ(found[i].code, code) << paths[i];
    EXPECT_EQ(found[i].serial, serial) << paths[i];
  }
  EXPECT_GT(failures, 10) << "the list holds missing files and folders";
}

TEST(IdentifyMany, AShortListAndAnEmptyOne) {
  test::TempFolder folder;
  const std::string path = folder.Path("one.bin");
  test::WriteFile(path, PlainImage(0));
  std::vector<std::string> paths = {path};
  std::vector<RomIdentity> found(1);
  IdentifyRomFiles(paths, found);
  ASSERT_TRUE(found[0].status.ok()) << found[0].status.error();
  EXPECT_EQ(found[0].serial, "GM 00001009-00");
  IdentifyRomFiles({}, {});
}

}  // namespace
}  // namespace zelvane
