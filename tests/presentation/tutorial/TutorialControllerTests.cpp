// What the flows rely on and what goes wrong around them: a level that ends while a flow waits, a level
// that does not fit its flow, level index 4, the gate while a flow pauses, the TNT's stop of the finger
// and the goal display during a flow.
#include <gtest/gtest.h>

#include "TutorialSupport.h"
#include "engine/core/Log.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIController.h"
#include "gameplay/boosters/Booster.h"
#include "gameplay/goals/TargetGUI.h"
#include "gameplay/goals/TargetGUIController.h"
#include "presentation/screens/UIDataContainer.h"
#include "engine/ui/RectTransform.h"
#include <array>

using namespace testing_support;
using namespace tutorial_test;
using Kelo::SaveController;

namespace {

GameHarness::Options WithTutorial(std::shared_ptr<const LevelCatalog> levels, int levelIndex) {
    return {.levels = std::move(levels), .levelIndex = levelIndex, .levelNumber = levelIndex + 1,
            .tutorialStage = 0, .tutorial = true};
}

// The shipped levels, the first one with a single move: its first step's tap ends it as lost.
std::shared_ptr<const LevelCatalog> FirstLevelWithOneMove() {
    auto catalog = std::make_shared<LevelCatalog>(*ShippedLevels());
    catalog->levels[0].moveCount = 1;
    return catalog;
}

TEST(TutorialAcrossBuilds, AFlowLeftWaitingByALostLevelNeverTouchesTheNextLevelsFlow) {
    GameHarness game(WithTutorial(FirstLevelWithOneMove(), 0));
    ASSERT_TRUE(game.StartLevel());
    ASSERT_TRUE(RunUntilStepWaits(game, 1, 1));
    game.TapCell(3, 2);
    ASSERT_TRUE(game.RunUntil([] { return LevelManager::Instance()->levelState() == LevelState::End; }, 10));
    EXPECT_FALSE(LevelManager::CanClick) << "the first flow now waits for a settle that never comes";

    // The next build, of the next level, without the screens in between.
    Kelo::UIController::Instance()->Hide("Lose");
    game.Host().RunFor(1);
    SaveController::SetLevel(1);
    SaveController::SetLevelTotal(2);
    LevelManager::Instance()->Restart();
    ASSERT_TRUE(game.RunUntil([] { return LevelManager::CanClick; }, 10));
    const std::vector<Cell> taps = {{3, 1}, {3, 3}, {1, 4}};
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(RunUntilStepWaits(game, 2, step));
        const auto [col, row] = taps[static_cast<std::size_t>(step - 1)];
        EXPECT_EQ(Gate(), game.Board().GetSquare(col, row, false)) << "step " << step;
        EXPECT_EQ(ActivePopups(), std::set<std::string>{"2:" + std::to_string(step - 1)}) << "step " << step;
        EXPECT_NE(SaveController::Tutorial(), 1) << "the first flow never saves its stage";
        game.TapCell(col, row);
    }
    ASSERT_TRUE(game.RunUntil([] { return Tutorial().RunningFlow() == 0; }, 10));
    EXPECT_EQ(SaveController::Tutorial(), 2);
    game.Step(300);  // the first flow's 3 s end, had it woken, would have passed
    EXPECT_EQ(SaveController::Tutorial(), 2);
    EXPECT_FALSE(Gate());
    EXPECT_TRUE(ActivePopups().empty());
}

// A 5 x 3 board at level index 0: the first flow's step 1 names (3, 3), below the last row.
TEST(TutorialAcrossBuilds, ALevelWithoutANamedCellStopsItsFlowWithOneLineAndGivesTheBoardBack) {
    engine::LogCapture log;
    GameHarness game(WithTutorial(CatalogOf({MakeLevel(RowOfThree({TargetData{TargetType::RandomSquare, 50, 0}}))}), 0));
    ASSERT_TRUE(game.StartLevel());
    game.Step(3);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("flow 1, step 1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("(3, 3)"), std::string::npos) << errors[0];
    EXPECT_FALSE(TutorialController::IsTutorialActive);
    EXPECT_FALSE(Tutorial().blackBg->ActiveSelf());
    EXPECT_TRUE(ActivePopups().empty());
    EXPECT_FALSE(Gate());
    EXPECT_TRUE(InGameOpen());
    EXPECT_EQ(SaveController::Tutorial(), 0) << "no stage is saved";
    game.TapCell(0, 0);
    EXPECT_EQ(LevelManager::MoveCount, 19) << "any square takes taps";
}

TEST(TutorialAcrossBuilds, LevelIndexFourRaisesTheEndOnEveryBuildAndStartsNoFlow) {
    const LevelData level = MakeLevel(RowOfThree({TargetData{TargetType::RandomSquare, 50, 0}}));
    for (int index : {4, 5}) {
        GameHarness game(WithTutorial(CatalogOf(std::vector<LevelData>(6, level)), index));
        int ends = 0;
        Tutorial().onTutorialEnd.AddListener([&ends] { ++ends; });
        ASSERT_TRUE(game.StartLevel());
        LevelManager::Instance()->Restart();
        ASSERT_TRUE(game.RunUntil([] { return LevelManager::CanClick; }, 10));
        game.Step(30);
        EXPECT_EQ(ends, index == 4 ? 2 : 0) << "level index " << index;
        EXPECT_FALSE(TutorialController::IsTutorialActive);
        EXPECT_EQ(Tutorial().RunningFlow(), 0);
    }
}

TEST(TutorialGate, TheFirstFlowsLastPauseTakesOnlyStepThreesSquareAndThenEverySquare) {
    auto game = TutorialLevel(0);
    ASSERT_TRUE(game->StartLevel());
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(RunUntilStepWaits(*game, 1, step));
        const Cell taps[] = {{3, 2}, {1, 1}, {1, 4}};
        game->TapCell(taps[step - 1].col, taps[step - 1].row);
    }
    ASSERT_TRUE(game->RunUntil([] { return Tutorial().RunningStep() == 4; }, 10));
    game->Step(30);
    EXPECT_EQ(Gate(), game->Board().GetSquare(1, 4, false));
    const int moves = LevelManager::MoveCount;
    game->TapCell(4, 4);
    game->Step(30);
    EXPECT_EQ(LevelManager::MoveCount, moves) << "a tap elsewhere is ignored";
    ASSERT_TRUE(game->RunUntil([] { return Tutorial().RunningFlow() == 0; }, 5));
    game->TapCell(4, 4);
    EXPECT_EQ(LevelManager::MoveCount, moves - 1);
}

TEST(TutorialGate, TheFourthFlowGatesNothingForItsFirst300Ms) {
    auto game = TutorialLevel(3);
    ASSERT_TRUE(game->StartLevel());
    ASSERT_TRUE(game->RunUntil([] { return Tutorial().RunningFlow() == 4; }, 1));
    EXPECT_FALSE(Gate());
    EXPECT_FALSE(Finger().Target());
    game->Host().RunFor(0.25);
    EXPECT_FALSE(Gate());
    game->Host().RunFor(0.1);
    EXPECT_EQ(Gate(), game->Board().GetSquare(2, 0, false));
}

TEST(TutorialSeams, TheTntsStopReachesTheScenesFingerAndGoalsCountWithoutFlyingIcons) {
    auto game = TutorialLevel(3);
    ASSERT_TRUE(game->StartLevel());
    ASSERT_TRUE(RunUntilStepWaits(*game, 4, 1));
    TargetGUI& slot = *TargetGUIController::Instance()->targetGuiArray[0];
    game->TapCell(2, 0);
    game->Step(1);
    EXPECT_EQ(slot.AnimatedCount(), 0) << "no icon flies while a flow runs";
    ASSERT_TRUE(RunUntilStepWaits(*game, 4, 2));
    EXPECT_EQ(slot.targetCounter->Text(), std::to_string(slot.Target().count)) << "the label follows at once";

    ASSERT_TRUE(Booster::StopTutorialFinger);
    Booster::StopTutorialFinger();
    EXPECT_FALSE(Finger().Target());
    EXPECT_FALSE(Finger().hand->ActiveSelf());
}

TEST(TutorialSeams, AnArrayTakenFromTheBoardOutlivesIt) {
    auto game = TutorialLevel(0);
    ASSERT_TRUE(game->StartLevel());
    std::shared_ptr<std::vector<SquareRef>> saved = game->Board().SharedSquaresArray();
    ASSERT_EQ(saved->size(), 25u);
    LevelManager::Instance()->Restart();
    ASSERT_TRUE(game->RunUntil([] { return LevelManager::CanClick; }, 10));
    EXPECT_NE(game->Board().SharedSquaresArray(), saved);
    for (const SquareRef& s : *saved) EXPECT_FALSE(s) << "the old board's squares read as gone";
}

}  // namespace

// The first flow's closing popup shows after "InGame" opens again, so the shuffle button is on screen.
TEST(TutorialLayout, TheClosingPopupOfTheFirstFlowLeavesTheShuffleButtonClear) {
    GameHarness game(WithTutorial(ShippedLevels(), 0));
    engine::SceneObject& popup = *Tutorial().PopupsOf(1).at(4);
    engine::SceneObject& shuffle = UIDataContainer::Instance()->shuffleSkill->Object();
    const auto box = [](engine::SceneObject& o) {
        auto& rect = *o.GetComponent<engine::ui::RectTransform>();
        rect.SyncLayout();
        engine::Vector3 c[4];
        rect.GetWorldCorners(c);
        return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    const auto p = box(popup), s = box(shuffle);
    const bool apart = p[2] <= s[0] || s[2] <= p[0] || p[3] <= s[1] || s[3] <= p[1];
    EXPECT_TRUE(apart) << "popup (" << p[0] << ", " << p[1] << ")-(" << p[2] << ", " << p[3] << "), shuffle button ("
                       << s[0] << ", " << s[1] << ")-(" << s[2] << ", " << s[3] << ")";
}
