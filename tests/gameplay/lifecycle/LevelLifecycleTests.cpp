// A level from its build to a win or a loss: moves, goals, the saved progress and the analytics calls.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "framework/save/SaveController.h"
#include "framework/ui/CanvasEventController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/goals/TargetGUI.h"
#include "gameplay/goals/TargetGUIController.h"

using namespace testing_support;
using Kelo::SaveController;

namespace {

const std::vector<std::string> kRowOfThree = RowOfThree({}).grid;

LevelSpec Spec(std::vector<TargetData> goals, int moves = 20) { return RowOfThree(std::move(goals), moves); }

bool Ended() { return LevelManager::Instance()->levelState() == LevelState::End; }

TEST(LevelLifecycle, WinsOneSecondAfterTheLastGoalLandsWhateverMovesAreLeft) {
    GameHarness game({CatalogOf({MakeLevel(Spec({TargetData{TargetType::RandomSquare, 3, 0}}))}), 4, 5});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(2, 2);
    ASSERT_TRUE(game.RunUntil([] { return LevelManager::IsEnd; }, 5)) << "the last icon landed";
    const double goalsMet = engine::Time::Now();
    EXPECT_FALSE(LevelManager::CanClick);
    ASSERT_TRUE(game.RunUntil(Ended, 3));
    EXPECT_NEAR(engine::Time::Now() - goalsMet, 1.0, 2.0 / 60);
    EXPECT_EQ(LevelManager::MoveCount, 19);
    game.Step(2);
    EXPECT_EQ(SaveController::Level(), 5);
    EXPECT_EQ(SaveController::LevelTotal(), 6);
    auto& calls = engine::Services::AnalyticsLog()->calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].kind, "GameFinished");
    EXPECT_TRUE(calls[calls.size() - 2].completed);
    EXPECT_EQ(calls[calls.size() - 2].level, 5) << "the level number before it advances";
    EXPECT_FLOAT_EQ(calls[calls.size() - 2].score, 19);
    EXPECT_EQ(calls.back().name, "Win Level: 5 - Left Move: 19");
}

TEST(LevelLifecycle, OneMergeThatCompletesTwoGoalsWinsOnce) {
    GameHarness game({CatalogOf({MakeLevel(Spec({TargetData{TargetType::RandomSquare, 3, 0},
                                                  TargetData{TargetType::DesiredSquare, 3, 2}}))}),
                      4, 5});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(2, 2);
    ASSERT_TRUE(game.RunUntil(Ended, 6));
    game.Host().RunFor(2);
    EXPECT_EQ(SaveController::Level(), 5);
    EXPECT_EQ(SaveController::LevelTotal(), 6);
    int wins = 0;
    for (const auto& call : engine::Services::AnalyticsLog()->calls) wins += call.kind == "GameFinished" ? 1 : 0;
    EXPECT_EQ(wins, 1);
}

TEST(LevelLifecycle, ATurnThatEndsWithNoMovesAndAnOpenGoalLosesAndKeepsTheProgress) {
    GameHarness game({CatalogOf({MakeLevel(Spec({TargetData{TargetType::RandomSquare, 50, 0}}, 1))}), 4, 5});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(2, 2);
    ASSERT_TRUE(game.RunUntil(Ended, 6));
    EXPECT_TRUE(LevelManager::Instance()->IsLevelComplete);
    game.Step(2);
    EXPECT_EQ(SaveController::Level(), 4);
    EXPECT_EQ(SaveController::LevelTotal(), 5);
    const auto& last = engine::Services::AnalyticsLog()->calls.back();
    EXPECT_EQ(last.kind, "GameFinished");
    EXPECT_FALSE(last.completed);
    EXPECT_EQ(last.level, 5);
    EXPECT_FLOAT_EQ(last.score, 0);
    EXPECT_EQ(engine::Services::HapticsLog()->played.back(), engine::HapticPreset::Selection);
}

TEST(LevelLifecycle, TheLastMoveMeetingTheLastGoalWins) {
    GameHarness game({CatalogOf({MakeLevel(Spec({TargetData{TargetType::RandomSquare, 3, 0}}, 1))}), 4, 5});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(2, 2);
    ASSERT_TRUE(game.RunUntil(Ended, 6));
    game.Step(2);
    EXPECT_EQ(SaveController::Level(), 5) << "won, not lost";
}

TEST(LevelLifecycle, PlayBuildsOnlyOnAChangeIntoPlayingAndTheMoveCountIsHeard) {
    std::vector<int> heard;
    GameHarness game({CatalogOf({MakeLevel(Spec({TargetData{TargetType::RandomSquare, 50, 0}}))})});
    Kelo::CanvasEventController::OnMoveCountChanged.AddListener([&](int moves) { heard.push_back(moves); });
    engine::LogCapture log;
    ASSERT_TRUE(game.StartLevel());
    engine::Ref<FieldBoard> first = LevelManager::Instance()->CreatedBoard();
    LevelManager::Instance()->setLevelState(LevelState::Playing);  // a change from Playing to Playing
    game.Step(2);
    EXPECT_TRUE(LevelManager::Instance()->CreatedBoard() == first) << "no second build";
    EXPECT_EQ(log.Count("LevelState changed from Start to Playing"), 1);
    EXPECT_EQ(log.Count("LevelState changed from Playing to Playing"), 1);
    game.TapCell(2, 2);
    EXPECT_EQ(heard, (std::vector<int>{20, 19}));
}

struct GoalCase {
    const char* name;
    std::vector<std::string> grid;
    TargetData goal;
    int expectedLeft;  // goal count left once the merge has scored
};

class GoalCounting : public testing::TestWithParam<GoalCase> {};

TEST_P(GoalCounting, EachKindCountsWhatItAsksFor) {
    const GoalCase& c = GetParam();
    LevelSpec spec;
    spec.grid = c.grid;
    spec.goals = {c.goal};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(2, 2);
    game.Host().RunFor(1.0);  // the merge and the box hit have scored; refill eggs have not merged
    EXPECT_EQ(TargetGUIController::Instance()->targetGuiArray[0]->Target().count, c.expectedLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoalCounting,
    testing::Values(
        GoalCase{"AnyEggCountsAllThree", kRowOfThree, TargetData{TargetType::RandomSquare, 10, 0}, 7},
        GoalCase{"EggsOfTheirNumberCount", kRowOfThree, TargetData{TargetType::DesiredSquare, 10, 2}, 7},
        GoalCase{"EggsOfAnotherNumberDoNot", kRowOfThree, TargetData{TargetType::DesiredSquare, 10, 3}, 10},
        GoalCase{"ABrokenBoxCounts", {"4 5 1 4 5", "1 4 1B4 1 4", "2 2 3 1 5"}, TargetData{TargetType::Box, 2, 1}, 1},
        GoalCase{"EggsOffTheGrassDoNotCountInAGrassLevel",
                 {"4 5 1 4 G5", "1 4 5 1 4", "2 2 3 1 5"}, TargetData{TargetType::RandomSquare, 10, 0}, 10},
        GoalCase{"ClearedGrassCounts", {"4 5 1 4 5", "1 4 5 1 4", "G2 2 3 1 5"}, TargetData{TargetType::Grass, 3, 1}, 2}),
    [](const testing::TestParamInfo<GoalCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(GoalScoring, ADestructionStartedTwiceScoresItsSquareOnce) {
    GameHarness game({CatalogOf({MakeLevel(Spec({TargetData{TargetType::RandomSquare, 10, 0}}))})});
    ASSERT_TRUE(game.StartLevel());
    SquareRef square = game.Board().GetSquare(0, 0, false);
    square->DestroySelf({}, true).Forget();
    square->DestroySelf({}, true).Forget();
    game.Host().RunFor(0.6);
    EXPECT_EQ(TargetGUIController::Instance()->targetGuiArray[0]->Target().count, 9);
}

}  // namespace
