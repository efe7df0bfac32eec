// What a run becomes: by its kind and length, the saved level index, the level number and the level's
// booster switches. The tapped egg is the kept egg; its cell is read once its merge has finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GameHarness.h"
#include "gameplay/board/Egg.h"

using namespace testing_support;

namespace {

using Switches = std::vector<bool>;
const Switches AllOn{true, true, true};
const Switches RocketsOff{false, true, true};
const Switches BombsOff{true, false, true};
const Switches HelicoptersOff{true, true, false};

struct Run {
    std::vector<std::string> grid;
    int tapCol, tapRow;
};

// Eggs by number; the tapped "3" drops to "2" and completes the run of "2"s. The kept egg stands on the
// bottom row, so the gravity that follows never moves it.
const Run Row3{{"4 5 1 4 5", "1 4 5 1 4", "2 2 3 1 5"}, 2, 2};
const Run Row4{{"4 5 1 4 5", "1 4 5 1 4", "2 2 3 2 1"}, 2, 2};
const Run Row5{{"4 5 1 4 5", "1 4 5 1 4", "2 2 3 2 2"}, 2, 2};
const Run Row6{{"4 5 1 4 5 1", "1 4 5 1 4 5", "2 2 3 2 2 2"}, 2, 2};
const Run Col4{{"2 4 5", "2 5 4", "2 4 5", "3 5 4"}, 0, 3};
const Run Crossing{{"4 5 2 4", "1 4 2 1", "2 2 3 5"}, 2, 2};

struct MergeCase {
    const char* name;
    int levelIndex;
    int levelNumber;
    Switches switches;
    Run run;
    std::string kept;  // the kept egg's cell once its merge has finished
};

class MergeDecision : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeDecision, KeptEggBecomesWhatTheRulesSay) {
    const MergeCase& c = GetParam();
    LevelSpec spec;
    spec.grid = c.run.grid;
    spec.boosters = c.switches;
    GameHarness game({CatalogOf({MakeLevel(spec)}), c.levelIndex, c.levelNumber});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(c.run.tapCol, c.run.tapRow);
    auto kept = [&] { return GameHarness::CellText(game.Board().GetSquare(c.run.tapCol, c.run.tapRow, false)); };
    const std::string before = kept();
    if (c.kept == ".") {
        EXPECT_EQ(before, ".") << "no egg stays: even the tapped egg is destroyed at once";
        return;
    }
    game.RunUntil([&] { return kept() != before; }, 0.9);
    EXPECT_EQ(kept(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MergeDecision,
    testing::Values(MergeCase{"Index0Row3Upgrades", 0, 1, AllOn, Row3, "3"},
                    MergeCase{"Index0Row4Upgrades", 0, 1, AllOn, Row4, "3"},
                    MergeCase{"Index0Row6Upgrades", 0, 1, AllOn, Row6, "3"},
                    MergeCase{"Index0CrossingUpgrades", 0, 1, AllOn, Crossing, "3"},
                    MergeCase{"Index1Row4MakesAVerticalRocket", 1, 2, AllOn, Row4, "V"},
                    MergeCase{"Index1Col4MakesAHorizontalRocket", 1, 2, AllOn, Col4, "Y"},
                    MergeCase{"Index1Row5Upgrades", 1, 2, AllOn, Row5, "3"},
                    MergeCase{"Index1Row4RocketsOffEndsInNothing", 1, 2, RocketsOff, Row4, "2"},
                    MergeCase{"Index1CrossingUpgradesWhateverTheSwitch", 1, 2, HelicoptersOff, Crossing, "3"},
                    MergeCase{"Index2CrossingMakesAHelicopter", 2, 3, AllOn, Crossing, "H"},
                    MergeCase{"Index2CrossingHelicoptersOffDestroysAll", 2, 3, HelicoptersOff, Crossing, "."},
                    MergeCase{"Index2Row5Upgrades", 2, 3, AllOn, Row5, "3"},
                    MergeCase{"Index3Row3Upgrades", 3, 4, AllOn, Row3, "3"},
                    MergeCase{"Index3Row4MakesARocket", 3, 4, AllOn, Row4, "V"},
                    MergeCase{"Index3Row5BelowNumber5MakesATnt", 3, 4, AllOn, Row5, "T"},
                    MergeCase{"Index3Row5BombsOffEndsInNothing", 3, 4, BombsOff, Row5, "2"},
                    MergeCase{"Index3Row6MakesATnt", 3, 4, AllOn, Row6, "T"}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST(MergeDecisionBombs, FromNumber5ARunOfFiveMakesATntOrAColourBall) {
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 12 && seen.size() < 2; ++seed) {
        LevelSpec spec;
        spec.grid = Row5.grid;
        GameHarness game({CatalogOf({MakeLevel(spec)}), 4, 5, 4, seed});
        ASSERT_TRUE(game.StartLevel());
        game.TapCell(Row5.tapCol, Row5.tapRow);
        auto kept = [&] { return GameHarness::CellText(game.Board().GetSquare(2, 2, false)); };
        game.RunUntil([&] { return kept() != "2"; }, 0.9);
        seen.insert(kept());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"C", "T"}));
}

TEST(MergeDecisionGold, ThreeLevel4EggsMakeTheGoldEgg) {
    LevelSpec spec;
    spec.grid = {"4 1 4 1", "1 4 1 3", "5 5 5 2"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(3, 1);  // elsewhere: the run of 5s is there from the start
    game.RunUntil([&] { return game.BoardText()[2].find('G') != std::string::npos; }, 0.9);
    const std::string bottom = game.BoardText()[2];
    EXPECT_EQ(std::count(bottom.begin(), bottom.end(), 'G'), 1) << bottom;
}

}  // namespace

namespace {

TEST(MergeDecisionNothing, TheKeptEggOfARunThatEndsInNothingStaysVisible) {
    LevelSpec spec;
    spec.grid = Row4.grid;
    spec.boosters = RocketsOff;
    GameHarness game({CatalogOf({MakeLevel(spec)}), 1, 2});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(Row4.tapCol, Row4.tapRow);
    game.Host().RunFor(1.0);
    SquareRef kept = game.Board().GetSquare(Row4.tapCol, Row4.tapRow, false);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->counter, 1);
    EXPECT_TRUE(kept->eggs[1]->meshRenderers.front()->Enabled()) << "the model the flights cracked is shown again";
}

}  // namespace
