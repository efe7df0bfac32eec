// What reaches the goals: the kept egg of a run is scored only when it changes, and nothing is scored
// once the level is over.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "gameplay/LevelManager.h"
#include "gameplay/goals/TargetGUI.h"
#include "gameplay/goals/TargetGUIController.h"

using namespace testing_support;

namespace {

constexpr int kGoal = 50;

struct KeptEggCase {
    const char* name;
    int levelIndex;
    std::vector<bool> switches;
    std::vector<std::string> grid;  // the tapped "3" at (2, 2) drops to "2" and completes the run
    int scored;
};
std::ostream& operator<<(std::ostream& out, const KeptEggCase& c) { return out << c.name; }

class KeptEggScoring : public testing::TestWithParam<KeptEggCase> {};

TEST_P(KeptEggScoring, TheKeptEggCountsOnlyWhenTheRunChangesIt) {
    const KeptEggCase& c = GetParam();
    LevelSpec spec;
    spec.grid = c.grid;
    spec.boosters = c.switches;
    spec.goals = {TargetData{TargetType::RandomSquare, kGoal, 0}};
    GameHarness game({CatalogOf({MakeLevel(spec)}), c.levelIndex, c.levelIndex + 1});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(2, 2);
    game.Host().RunFor(1.0);  // the merge has scored; refill eggs have not merged
    EXPECT_EQ(kGoal - TargetGUIController::Instance()->targetGuiArray[0]->Target().count, c.scored);
}

const std::vector<std::string> kRow4{"4 5 1 4 5", "1 4 5 1 4", "2 2 3 2 1"};
const std::vector<std::string> kRow5{"4 5 1 4 5", "1 4 5 1 4", "2 2 3 2 2"};

INSTANTIATE_TEST_SUITE_P(
    Table, KeptEggScoring,
    testing::Values(KeptEggCase{"RocketFromFourCountsFour", 1, {true, true, true}, kRow4, 4},
                    KeptEggCase{"FourWithRocketsOffCountsThree", 1, {false, true, true}, kRow4, 3},
                    KeptEggCase{"TntFromFiveCountsFive", 3, {true, true, true}, kRow5, 5},
                    KeptEggCase{"FiveWithBombsOffCountsFour", 3, {true, false, true}, kRow5, 4}),
    [](const testing::TestParamInfo<KeptEggCase>& info) { return std::string(info.param.name); });

TEST(GoalScoring, ASquareScoredAfterTheLevelEndedReachesNoGoal) {
    GameHarness game({CatalogOf({MakeLevel(RowOfThree({TargetData{TargetType::RandomSquare, kGoal, 0}}, 1))})});
    ASSERT_TRUE(game.StartLevel());
    int events = 0;
    TargetGUIController::OnTargetDestroyed.push_back([&events](SquareType, int, engine::Vector3) { ++events; });
    SquareRef egg = game.Board().GetSquare(0, 0, false);
    egg->ScoreUpdate();
    EXPECT_EQ(events, 1);

    game.TapCell(2, 2);  // the last move, and the goal still open: lost
    ASSERT_TRUE(game.RunUntil([] { return LevelManager::Instance()->IsLevelComplete; }, 6));
    events = 0;
    ASSERT_TRUE(egg);
    egg->ScoreUpdate();
    EXPECT_EQ(events, 0);
}

}  // namespace
