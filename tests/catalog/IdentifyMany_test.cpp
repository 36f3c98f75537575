#include "catalog/IdentifyMany.h"
#include "catalog/RomCatalog.h"
#include "tests/support/RomImages.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zelvane {
namespace {

// A plain image of one of three kinds, told apart by their codes.
Bytes PlainImage(int which) {
  if (which % 3 == 2) {
    return test::MakeRomImage("GM 00000000-00", test::Titles("NOT SONIC", "NOT SONIC"), 0x400);
  }
  return test::MakeRomImage(test::kSonic1Serial,
                            which % 3 == 0 ? test::kSonic1Titles : test::kSpinballTitles, 0x400);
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
  std::set<std::string> codes;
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
    codes.insert(code);
  }
  EXPECT_GT(failures, 10) << "the list holds missing files and folders";
  EXPECT_EQ(codes.size(), 3U) << "a file in the wrong place would show";
}

TEST(IdentifyMany, AShortListAndAnEmptyOne) {
  test::TempFolder folder;
  const std::string path = folder.Path("one.bin");
  test::WriteFile(path, PlainImage(0));
  std::vector<std::string> paths = {path};
  std::vector<RomIdentity> found(1);
  IdentifyRomFiles(paths, found);
  ASSERT_TRUE(found[0].status.ok()) << found[0].status.error();
  EXPECT_EQ(found[0].code, "S1");
  IdentifyRomFiles({}, {});
}

}  // namespace
}  // namespace zelvane
