// The games' tables as the editors use them: properties the game data must have, and a few
// anchors, rather than the tables written out again.
#include "editors/core/GameTables.h"
#include "editors/core/Sonic1Layout.h"
#include "editors/core/Sonic2BetaLayout.h"
#include "editors/core/Sonic2Layout.h"
#include "editors/core/Sonic3Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>

namespace zelvane {
namespace {

struct LevelOrderCase {
  const char* name;
  std::span<const ZoneAct> order;
  std::shared_ptr<const EditorLayout> layout;
  std::size_t firstList;  // the field of cboLevelSelect(0)
};

std::vector<LevelOrderCase> LevelOrders() {
  return {{"first game", kSonic1LevelOrder, Sonic1Layout(), 21},
          {"beta", kSonic2BetaLevelOrder, Sonic2BetaLayout(), 27}};
}

// Every list position writes its own pair, and reading that pair back selects that position.
TEST(LevelOrder, EveryPairDecodesBackToItsOwnPosition) {
  for (const LevelOrderCase& c : LevelOrders()) {
    const FieldCodec& list = *c.layout->fields[c.firstList].codec;
    ASSERT_EQ(list.Items().size(), c.order.size()) << c.name;
    std::set<std::pair<int, int>> pairs;
    for (std::size_t position = 0; position < c.order.size(); ++position) {
      const ZoneAct pair = c.order[position];
      EXPECT_TRUE(pairs.insert({pair.zone, pair.act}).second) << c.name << " " << position;
      const Bytes bytes{pair.zone, pair.act};
      EXPECT_EQ(list.Decode(bytes).number, static_cast<std::int64_t>(position)) << c.name;
      const FieldValue chosen{
          .text = {}, .number = static_cast<std::int64_t>(position), .cells = {}};
      EXPECT_EQ(list.Encode(chosen, Bytes{0xEE, 0xEE}), bytes) << c.name << " " << position;
    }
  }
}

// 10 x zone + act names pairs that no position stands for (zone 0, act 13 and zone 1, act 3
// share it): those select nothing.
TEST(LevelOrder, PairsNoPositionStandsForSelectNothing) {
  for (const LevelOrderCase& c : LevelOrders()) {
    const FieldCodec& list = *c.layout->fields[c.firstList].codec;
    for (const Bytes& bytes : {Bytes{0, 13}, Bytes{1, 10}, Bytes{9, 0}, Bytes{0xFF, 0xFF}}) {
      ASSERT_EQ(std::ranges::find(c.order, ZoneAct{bytes[0], bytes[1]}), c.order.end());
      EXPECT_EQ(list.Decode(bytes).number, -1) << c.name << " " << int(bytes[1]);
    }
  }
}

TEST(LevelOrder, AnchorsFromTheGames) {
  EXPECT_EQ(kSonic1LevelOrder[9], (ZoneAct{1, 0}));   // "LZ1"
  EXPECT_EQ(kSonic1LevelOrder[17], (ZoneAct{1, 3}));  // "SBZ3" is the fourth act of zone 1
  EXPECT_EQ(kSonic1LevelOrder[19], (ZoneAct{7, 0}));  // "SS"
  EXPECT_EQ(kSonic2BetaLevelOrder[6], (ZoneAct{0x05, 0}));
  EXPECT_EQ(kSonic2BetaLevelOrder[11], (ZoneAct{0x0A, 0}));
  EXPECT_EQ(kSonic2BetaLevelOrder[24], (ZoneAct{0x10, 1}));
}

TEST(Sonic2Tables, StartPositionsAreListItemsAndIconCodesNameTheirPictures) {
  const EditorLayout& layout = *Sonic2Layout();
  const std::size_t onePlayer = *layout.Find("cbo1PZones(0)");
  const std::size_t twoPlayer = *layout.Find("cbo2PZones(0)");
  for (const int position : kSonic2OnePlayerStart) {
    EXPECT_GE(position, 0);
    EXPECT_LT(position, static_cast<int>(layout.fields[onePlayer].codec->Items().size()));
  }
  for (const int position : kSonic2TwoPlayerStart) {
    EXPECT_GE(position, 0);
    EXPECT_LT(position, static_cast<int>(layout.fields[twoPlayer].codec->Items().size()));
  }
  // Every code but "X" has a picture, and every picture has exactly one code.
  std::set<std::string_view> pictured;
  for (const std::string_view key : kSonic2IconCodes) {
    if (key == "X") continue;
    EXPECT_NE(std::ranges::find(kSonic2IconKeys, key), kSonic2IconKeys.end()) << key;
    EXPECT_TRUE(pictured.insert(key).second) << key;
  }
  EXPECT_EQ(pictured.size(), kSonic2IconKeys.size());
}

TEST(Sonic3Tables, StagesLieApartAndStartInsideTheirGrid) {
  for (std::size_t stage = 1; stage < kSonic3StageOffsets.size(); ++stage)
    EXPECT_EQ(kSonic3StageOffsets[stage] - kSonic3StageOffsets[stage - 1], 0x408u) << stage;
  EXPECT_EQ(kSonic3StageOffsets[0], 0x6A0E0u);
  for (const StageStart& start : kSonic3StageStarts) {
    EXPECT_GE(start.cell, 0);
    EXPECT_LT(start.cell, 1024);
    EXPECT_NE(std::string_view("UDLR").find(start.facing), std::string_view::npos) << start.cell;
  }
  EXPECT_FALSE(Sonic3StageStart(8)) << "the secret stage has no start";
  EXPECT_EQ(Sonic3StageStart(2)->cell, 880);
}

}  // namespace
}  // namespace zelvane
