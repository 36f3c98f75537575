// The string resources are a view over the tables the catalog, the editors and the About box
// keep: each range gives its texts in the form the resources always had.
#include "app/StringResources.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvane {
namespace {

TEST(StringResources, EachTableReadsInItsOwnForm) {
  const std::pair<int, const char*> anchors[] = {
      {200, "2"},
      {201, "0|10"},
      {202, "1|2"},
      {300, "2"},
      {311, "16"},
      {400, "12"},
      {402, "8"},
      {600, "66|D"},
      {601, "880|L"},
      {606, "656|D"},
      {700, "S1"},
      {717, "S3BH"},
      {800, "Sonic the Hedgehog 1"},
      {900, "6A0E0"},
      {907, "6BD18"},
      {1000, "EHZ"},
      {1013, "X"},
      {1014, "ST"},
      {1200, "00"},
      {1217, "13"},
      {1219, "70"},
      {1100, "0"},
      {1113, "17"},
      {1170, "19"},
      {1300, "0|0"},
      {1311, "A|0"},
      {1323, "10|0"},
      {1400, "0"},
      {1450, "6"},
      {1561, "24"},
      {817,
       "Pilmer's Sonic 3 \xDF"
       "ETA HOAX"},
  };
  for (const auto& [id, text] : anchors) EXPECT_EQ(LoadResString(id), text) << id;
}

TEST(StringResources, IdsOutsideTheTablesAreEmpty) {
  for (const int id :
       {0, 199, 203, 312, 403, 599, 607, 718, 818, 908, 1015, 1103, 1160, 1220, 1325, 1442, 1562})
    EXPECT_EQ(LoadResString(id), "") << id;
}

// The level tables run both ways: a position's pair leads back to that position.
TEST(StringResources, LevelTablesAreEachOthersInverse) {
  for (int position = 0; position < 20; ++position) {
    const std::string& pair = LoadResString(1200 + position);
    ASSERT_EQ(pair.size(), 2u) << position;
    const int id = 1100 + 10 * (pair[0] - '0') + (pair[1] - '0');
    EXPECT_EQ(LoadResString(id), std::to_string(position)) << position;
  }
  for (int position = 0; position < 25; ++position) {
    const std::string& pair = LoadResString(1300 + position);
    const std::size_t bar = pair.find('|');
    ASSERT_NE(bar, std::string::npos) << position;
    const int id = 1400 + 10 * std::stoi(pair.substr(0, bar), nullptr, 16) +
                   std::stoi(pair.substr(bar + 1), nullptr, 16);
    EXPECT_EQ(LoadResString(id), std::to_string(position)) << position;
  }
}

}  // namespace
}  // namespace zelvane
