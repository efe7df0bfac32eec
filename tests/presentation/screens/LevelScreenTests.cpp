// The screens around a level on the real game scene: Play, the win and lose screens' Continue, the
// loading screen and the labels.
#include <gtest/gtest.h>

#include "ScreenDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/save/SaveController.h"
#include "game/scene/Screens.h"
#include "gameplay/LevelManager.h"
#include "presentation/screens/InGamePanel.h"
#include "presentation/screens/LoadPanel.h"
#include "presentation/screens/PreGamePanel.h"
#include "presentation/screens/ResultPanels.h"
#include "presentation/screens/WinPanelAnimation.h"

using namespace testing_support;
using namespace screens_test;
using Kelo::SaveController;

namespace {


LevelData Level(std::vector<TargetData> goals, int moves = 20) { return MakeLevel(RowOfThree(std::move(goals), moves)); }

LevelData Winnable() { return Level({TargetData{TargetType::RandomSquare, 3, 0}}); }
LevelData Losable() { return Level({TargetData{TargetType::RandomSquare, 50, 0}}, 1); }

constexpr double kShow = game::screens::kShowSeconds;
constexpr double kHide = game::screens::kHideSeconds;

class LevelScreens : public testing::Test {
protected:
    void Boot(std::vector<LevelData> levels, int levelIndex = 0, int levelNumber = 1) {
        game = std::make_unique<GameHarness>(GameHarness::Options{CatalogOf(std::move(levels)), levelIndex, levelNumber});
        game->RunUntil([] { return false; }, kShow + 0.1);
        Find<Kelo::PreGamePanel>().onShow.AddListener([this] { ++preGameShows; });
    }
    Kelo::PreGamePanel& PreGame() { return Find<Kelo::PreGamePanel>(); }
    Kelo::WinPanel& Win() { return Find<Kelo::WinPanel>(); }
    Kelo::LosePanel& Lose() { return Find<Kelo::LosePanel>(); }
    LoadPanel& Load() { return Find<LoadPanel>(); }
    void Run(double seconds) { game->Host().RunFor(seconds); }

    // Play through the button, then the merge that ends the level.
    void PlayAndTap() {
        Tap(*game, PreGame().Object(), "Play Button");
        ASSERT_TRUE(game->RunUntil([] { return LevelManager::CanClick; }, 5));
        game->TapCell(2, 2);
    }
    void PlayToWin() {
        PlayAndTap();
        ASSERT_TRUE(game->RunUntil([this] { return Shown(Win()); }, 6));
    }
    void PlayToLose() {
        PlayAndTap();
        ASSERT_TRUE(game->RunUntil([this] { return Shown(Lose()); }, 6));
    }

    std::unique_ptr<GameHarness> game;
    int preGameShows = 0;
};

TEST_F(LevelScreens, TheSceneOpensOnThePreGameScreenWithTheSavedLevelNumber) {
    Boot({Winnable(), Winnable(), Winnable(), Winnable()}, 3, 1);
    EXPECT_TRUE(Shown(PreGame()));
    EXPECT_EQ(Named(PreGame().Object(), "Level Tag").GetComponent<engine::ui::Label>()->Text(), "Level 1")
        << "the 1-based number, not the index 3";
    EXPECT_FALSE(Shown(Find<Kelo::InGamePanel>()));
    EXPECT_FALSE(Shown(Win()));
    EXPECT_FALSE(Shown(Load()));
}

TEST_F(LevelScreens, GoalSlotsShowTheLevelsGoalsAndHideTheRest) {
    Boot({Level({TargetData{TargetType::RandomSquare, 12, 0}, TargetData{TargetType::DesiredSquare, 7, 2}})});
    auto& pregame = PreGame();
    ASSERT_EQ(pregame.goalPivots.size(), 3u);
    EXPECT_TRUE(pregame.goalPivots[0]->ActiveSelf());
    EXPECT_TRUE(pregame.goalPivots[1]->ActiveSelf());
    EXPECT_FALSE(pregame.goalPivots[2]->ActiveSelf());
    EXPECT_EQ(pregame.goalCounterTexts[0]->Text(), "12");
    EXPECT_EQ(pregame.goalCounterTexts[1]->Text(), "7");
}

TEST_F(LevelScreens, PlayHidesThePreGameScreenBuildsTheLevelAndOpensTheInGameScreen) {
    Boot({Winnable()});
    engine::LogCapture log;
    Tap(*game, PreGame().Object(), "Play Button");
    EXPECT_EQ(LevelManager::Instance()->levelState(), LevelState::Playing);
    EXPECT_TRUE(Shown(Find<Kelo::InGamePanel>()));
    ASSERT_TRUE(game->RunUntil([] { return LevelManager::CanClick; }, 5));
    Run(kHide);
    EXPECT_FALSE(Shown(PreGame()));
    EXPECT_EQ(log.Count("LevelState changed from Start to Playing"), 1);
}

TEST_F(LevelScreens, PlayIsLockedForTwoSecondsAfterAnAcceptedPress) {
    Boot({Winnable()});
    engine::LogCapture log;
    PreGame().OnClick();
    Run(1.9);
    PreGame().OnClick();
    EXPECT_EQ(log.Count("LevelState changed from Playing to Playing"), 0) << "the second press did nothing";
    EXPECT_TRUE(PreGame().IsPlayLocked());
    Run(0.2);
    EXPECT_FALSE(PreGame().IsPlayLocked());
}

TEST_F(LevelScreens, TheFirstWinScreenTakesContinueOnceItsShowHasEnded) {
    Boot({Winnable(), Winnable()});
    PlayToWin();
    EXPECT_TRUE(Shown(Find<Kelo::InGamePanel>())) << "the in-game screen stays open under the others";
    Win().OnContinueButtonClick();  // still showing: ignored
    Run(kShow);
    EXPECT_TRUE(Shown(Win()));
    EXPECT_FALSE(Shown(Load()));
    Tap(*game, Win().Object(), "Continue Button");
    const double accepted = engine::Time::Now();
    Tap(*game, Win().Object(), "Continue Button");  // once per showing
    ASSERT_TRUE(game->RunUntil([this] { return Shown(Load()); }, 2));
    EXPECT_NEAR(engine::Time::Now() - accepted, kHide, 1.5 / 60) << "the next level waits for the hide";
    EXPECT_FALSE(Shown(Win()));
    Win().OnContinueButtonClick();
    Run(kShow + 3.0 + 0.05);
    EXPECT_EQ(preGameShows, 1) << "one next-level flow";
    EXPECT_TRUE(Shown(PreGame()));
    EXPECT_EQ(PreGame().levelTag->Text(), "Level 2");
    Run(kHide);
    EXPECT_FALSE(Shown(Load()));
    EXPECT_TRUE(Shown(Find<Kelo::InGamePanel>()));
}

TEST_F(LevelScreens, ALaterWinScreenTakesContinueOnlyTwoSecondsAfterItsShow) {
    Boot({Winnable(), Winnable(), Winnable()});
    PlayToWin();
    Run(kShow);
    Win().OnContinueButtonClick();
    ASSERT_TRUE(game->RunUntil([this] { return Shown(PreGame()) && !Shown(Load()); }, kHide + kShow + 4));
    Run(kShow);
    PlayToWin();
    Run(kShow + 1.9);
    Win().OnContinueButtonClick();
    Run(kHide + 0.1);
    EXPECT_TRUE(Shown(Win())) << "a tap in the first 2 s did nothing";
    Win().OnContinueButtonClick();
    Run(kHide + 0.1);
    EXPECT_FALSE(Shown(Win()));
    EXPECT_TRUE(Shown(Load()));
}

TEST_F(LevelScreens, ContinueAfterALossOffersTheSameLevelAgain) {
    Boot({Losable(), Winnable()}, 0, 4);
    PlayToLose();
    Run(kShow);
    Tap(*game, Lose().Object(), "Continue Button");
    ASSERT_TRUE(game->RunUntil([this] { return preGameShows == 1; }, kHide + kShow + 4));
    EXPECT_EQ(PreGame().levelTag->Text(), "Level 4");
    EXPECT_EQ(SaveController::Level(), 0);
    EXPECT_EQ(PreGame().goalCounterTexts[0]->Text(), "50");
}

TEST_F(LevelScreens, SuccessiveLossesShowTheEmojisInTurn) {
    Boot({Losable()});
    auto& lose = Lose();
    ASSERT_EQ(lose.emojiPivots.size(), 3u);
    std::vector<int> shown;
    for (int loss = 0; loss < 4; ++loss) {
        lose.Show().Forget("test");
        for (int i = 0; i < 3; ++i)
            if (lose.emojiPivots[static_cast<std::size_t>(i)]->ActiveSelf()) shown.push_back(i);
        Run(kShow);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(LevelScreens, TheLoadingScreenHoldsItsHintThreeSecondsAndPreGameOpensAsItHides) {
    Boot({Winnable()});
    SaveController::SetLevelTotal(3);
    LevelManager::Instance()->LoadNewLevel();
    EXPECT_TRUE(Shown(Load()));
    EXPECT_TRUE(Load().hints[1]->ActiveSelf());
    const int before = preGameShows;
    Run(kShow + 3.0 - 2.0 / 60);
    EXPECT_EQ(preGameShows, before);
    Run(3.0 / 60);
    EXPECT_EQ(preGameShows, before + 1);
    EXPECT_TRUE(Shown(Load())) << "still hiding";
    Run(kHide);
    EXPECT_FALSE(Shown(Load()));
}

TEST_F(LevelScreens, HintsAreFixedForTheFirstLevelsAndNeverRepeatAtRandom) {
    Boot({Winnable()});
    auto& load = Load();
    EXPECT_EQ(load.ChooseHint(2), 0);
    EXPECT_EQ(load.ChooseHint(3), 1);
    EXPECT_EQ(load.ChooseHint(4), 2);
    int last = 2;
    for (int i = 0; i < 50; ++i) {
        const int hint = load.ChooseHint(5 + i);
        EXPECT_NE(hint, last);
        EXPECT_GE(hint, 0);
        EXPECT_LT(hint, static_cast<int>(load.hints.size()));
        last = hint;
    }
}

TEST_F(LevelScreens, TheStarsShowInTurnAndTheAnimatorFiresAtTwoSeconds) {
    Boot({Winnable()});
    auto& win = Win();
    auto& stars = Find<WinPanelAnimation>();
    const std::string idle = stars.animator->CurrentState();
    win.Show().Forget("test");  // its show starts the star sequence
    ASSERT_EQ(stars.stars.size(), 3u);
    auto visible = [&] {
        int n = 0;
        for (const auto& s : stars.stars) n += s->ActiveSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visible(), 0);
    const double start = engine::Time::Now();
    std::vector<double> times;
    game->RunUntil([&] {
        if (visible() > static_cast<int>(times.size())) times.push_back(engine::Time::Now() - start);
        return times.size() == 3;
    }, 3);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.75, 1.5 / 60);
    EXPECT_NEAR(times[1], 1.15, 1.5 / 60);
    EXPECT_NEAR(times[2], 1.55, 1.5 / 60);
    EXPECT_TRUE(stars.starParticles[0]->Object().ActiveSelf());
    EXPECT_EQ(stars.animator->CurrentState(), idle) << "the animator waits its 2 s";
    ASSERT_TRUE(game->RunUntil([&] { return stars.animator->CurrentState() != idle; }, 1)) << "no trigger";
    EXPECT_NEAR(engine::Time::Now() - start, 2.0, 1.5 / 60) << "the trigger fires at 2 s";
    Run(2.0);
    EXPECT_FALSE(stars.starParticles[2]->Object().ActiveSelf()) << "off 2 s after its star";
}

}  // namespace
