/*
 * Checks that LoadResString gives the listed level text for each id, including one- and
 * two-character texts, and an empty string for ids 1103, 1160 and 1220.
 */
#include "common/StringTable.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(LevelTables, FirstGameTablesRunBothWays) {
  const std::pair<int, const char*> rows[] = {
      {1200, "00"}, {1203, "20"}, {1206, "40"}, {1209, "10"}, {1212, "30"}, {1215, "50"},
      {1217, "13"}, {1218, "52"}, {1219, "70"}, {1100, "0"},  {1102, "2"},  {1110, "9"},
      {1113, "17"}, {1120, "3"},  {1130, "12"}, {1142, "8"},  {1150, "15"}, {1152, "18"},
      {1170, "19"}, {1103, ""},   {1160, ""},   {1220, ""},
  };
  for (const auto& [id, text] : rows) EXPECT_EQ(LoadResString(id), text) << id;
}

}  // namespace
}  // namespace zelvane
