#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "gameplay/LevelData.h"

namespace {

LevelData WithDrops(std::vector<DropObjectChance> drops) {
    LevelData level;
    level.levelName = "Level 8";
    level.dropObjectChances = std::move(drops);
    return level;
}

std::vector<int> Draws(const LevelData& level, int n) {
    engine::Random::InitState(1234);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < n; ++i) ++counts.at(static_cast<std::size_t>(level.GetDropLevel()));
    return counts;
}

TEST(GetDropLevel, FirstEntryWinsTheTieAndALastWeightOfOneNeverComes) {
    EXPECT_EQ(Draws(WithDrops({{1, 10}, {2, 1}}), 500)[1], 0);
    // r in 0..4: only r = 0 reaches the weightless first entry.
    const auto counts = Draws(WithDrops({{1, 0}, {2, 5}}), 5000);
    EXPECT_NEAR(counts[0], 1000, 150);
    EXPECT_EQ(counts[0] + counts[1], 5000);
    // Weights 3, 3, 3 over r in 0..8: the first entry gets 4 values, the last 2.
    const auto even = Draws(WithDrops({{1, 3}, {2, 3}, {3, 3}}), 9000);
    EXPECT_NEAR(even[0], 4000, 300);
    EXPECT_NEAR(even[1], 3000, 300);
    EXPECT_NEAR(even[2], 2000, 300);
}

TEST(GetDropLevel, EmptyOrOverflowingTableIsAClearError) {
    EXPECT_THROW(WithDrops({}).GetDropLevel(), LevelDataError);
    EXPECT_THROW(WithDrops({{1, 2147483647}, {2, 2147483647}}).GetDropLevel(), LevelDataError);
    EXPECT_EQ(WithDrops({{3, 0}}).GetDropLevel(), 2);
}

TEST(GetDropJustOrdered, CyclesThroughAllButTheLastEntry) {
    const LevelData level = WithDrops({{1, 1}, {2, 1}, {3, 1}, {4, 1}});
    std::vector<int> walked;
    for (int order = 0; order < 5; ++order) walked.push_back(level.GetDropJustOrdered(order));
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(level.GetDropJustOrdered(301), 1);
}

TEST(GetDropJustOrdered, TooShortATableOrANegativeOrderIsAClearError) {
    try {
        WithDrops({{1, 5}}).GetDropJustOrdered(0);
        FAIL();
    } catch (const LevelDataError& e) {
        EXPECT_NE(std::string(e.what()).find("Level 8 has 1 drop rows"), std::string::npos) << e.what();
    }
    EXPECT_THROW(WithDrops({}).GetDropJustOrdered(3), LevelDataError);
    EXPECT_THROW(WithDrops({{1, 5}, {2, 5}, {3, 5}}).GetDropJustOrdered(-1), engine::RangeError);
}

TEST(TargetDataCopy, CopiesAllFieldsOrZeroFromNone) {
    const TargetData goal(TargetType::DesiredSquare, 12, 3);
    EXPECT_EQ(TargetData(&goal), goal);
    const TargetData none(static_cast<const TargetData*>(nullptr));
    EXPECT_EQ(none, TargetData(TargetType::RandomSquare, 0, 0));
}

TEST(LevelDataCellIndex, IsColumnPlusRowTimesColumnsAndChecked) {
    LevelData level;
    level.column = 7;
    level.row = 4;
    EXPECT_EQ(level.CellIndex(3, 2), 17);
    EXPECT_THROW(level.CellIndex(7, 0), engine::RangeError);
    EXPECT_THROW(level.CellIndex(0, -1), engine::RangeError);
}

}  // namespace
