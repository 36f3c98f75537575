// COMBINE.DAT is looked for in the user's data folder first, then beside the program.
#include "utilities/core/CombineDat.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelvane {
namespace {

// Values given for the data-folder variable and for the home folder; nullptr stands for one that
// is not set.
struct Places {
  const char* xdgDataHome;
  const char* home;
  std::vector<std::string> expected;
};

// Only an absolute data folder is used. An empty or relative one falls back to .local/share under
// home, and with neither set only the program's folder is left.
TEST(CombineDat, PlacesFollowTheDataFolderRules) {
  const Places cases[] = {
      {"/data", "/home/u", {"/data/zelvane/COMBINE.DAT", "/opt/z/bin/COMBINE.DAT"}},
      {nullptr, "/home/u", {"/home/u/.local/share/zelvane/COMBINE.DAT", "/opt/z/bin/COMBINE.DAT"}},
      {"", "/home/u", {"/home/u/.local/share/zelvane/COMBINE.DAT", "/opt/z/bin/COMBINE.DAT"}},
      {"relative",
       "/home/u",
       {"/home/u/.local/share/zelvane/COMBINE.DAT", "/opt/z/bin/COMBINE.DAT"}},
      {nullptr, nullptr, {"/opt/z/bin/COMBINE.DAT"}},
  };
  for (const Places& c : cases)
    EXPECT_EQ(CombineDatCandidates(c.xdgDataHome, c.home, "/opt/z/bin"), c.expected);
}

TEST(CombineDat, TakesTheFirstRegularFile) {
  test::TempFolder folder;
  // A folder under the first candidate's name must be passed over, so with nothing in bin there is
  // no match.
  std::filesystem::create_directories(folder.Path("data/zelvane/COMBINE.DAT"));  // a folder
  std::filesystem::create_directories(folder.Path("bin"));
  const std::vector<std::string> places =
      CombineDatCandidates(folder.Path("data").c_str(), nullptr, folder.Path("bin"));
  EXPECT_EQ(FindCombineDat(places), std::nullopt);
  test::WriteFile(folder.Path("bin/COMBINE.DAT"), {1, 2});
  EXPECT_EQ(FindCombineDat(places), folder.Path("bin/COMBINE.DAT"));
  std::filesystem::remove(folder.Path("data/zelvane/COMBINE.DAT"));
  // Once a regular file sits there, the earlier candidate wins over the one in bin.
  test::WriteFile(folder.Path("data/zelvane/COMBINE.DAT"), {3});
  EXPECT_EQ(FindCombineDat(places), folder.Path("data/zelvane/COMBINE.DAT"));
}

}  // namespace
}  // namespace zelvane
