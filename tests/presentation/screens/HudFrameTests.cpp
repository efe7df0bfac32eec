// The head-up display on the real game scene: counters, labels, switches, the background and the
// settings sheet.
#include <gtest/gtest.h>

#include "ScreenDriver.h"
#include "engine/audio/AudioListener.h"
#include "engine/prefs/Prefs.h"
#include "framework/GameController.h"
#include "framework/save/SaveController.h"
#include "framework/ui/CanvasEventController.h"
#include "gameplay/LevelManager.h"
#include "presentation/screens/BackgroundFrame.h"
#include "presentation/screens/FPSCounterFrame.h"
#include "presentation/screens/HudFrames.h"
#include "presentation/screens/InGamePanel.h"
#include "presentation/screens/SettingsPopup.h"
#include "presentation/screens/SwitchFrames.h"

using namespace testing_support;
using namespace screens_test;
using Kelo::SaveController;

namespace {

class Hud : public testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>(GameHarness::Options{CatalogOf({MakeLevel(LevelSpec{{"1 2 3", "2 3 1", "3 1 2"}})})});
        game->Step(2);
    }
    void Run(double seconds) { game->Host().RunFor(seconds); }
    std::unique_ptr<GameHarness> game;
};

TEST_F(Hud, TheGoldCountRunsToItsTargetAndANewerTargetTakesOver) {
    auto& gold = Find<Kelo::GoldFrame>();
    SaveController::SetMoney(100);
    gold.ReAssign();
    EXPECT_EQ(gold.goldText->Text(), "100");
    Kelo::CanvasEventController::onGoldChanged.Invoke(150);
    const int first = gold.ShownGold();
    EXPECT_GT(first, 100) << "the first step is in the frame of the event";
    Run(0.5);
    const int half = gold.ShownGold();
    EXPECT_GT(half, first);
    EXPECT_LT(half, 150);
    Kelo::CanvasEventController::onGoldChanged.Invoke(200);
    Run(0.5);
    EXPECT_GT(gold.ShownGold(), half);
    EXPECT_LT(gold.ShownGold(), 200) << "the newer count starts its full second from the shown value";
    Run(0.6);
    EXPECT_EQ(gold.goldText->Text(), "200");
}

TEST_F(Hud, LevelLabelsShowTheSavedNumberWithTwoDigits) {
    EXPECT_EQ(Kelo::LevelFrame::LevelText(1), "Level 01");
    EXPECT_EQ(Kelo::LevelFrame::LevelText(7), "Level 07");
    EXPECT_EQ(Kelo::LevelFrame::LevelText(100), "Level 100");
    SaveController::SetLevelTotal(12);
    Kelo::GameController::NewSceneLoaded();
    EXPECT_EQ(Find<Kelo::LevelFrame>().text->Text(), "Level 12");
}

TEST_F(Hud, TheMovesLeftColourMarksTheCountAndTheLastColourEverythingAbove) {
    auto& moves = Find<MoveCountFrame>();
    ASSERT_EQ(moves.textColors.size(), 5u);
    struct Case { int moves; const char* text; std::size_t colour; };
    for (const Case c : {Case{0, "0", 0}, Case{3, "3", 3}, Case{4, "4", 4}, Case{25, "25", 4}, Case{-2, "0", 0}}) {
        Kelo::CanvasEventController::OnMoveCountChanged.Invoke(c.moves);
        EXPECT_EQ(moves.moveCountText->Text(), c.text) << c.moves;
        EXPECT_EQ(moves.moveCountText->GetColor(), moves.textColors[c.colour]) << c.moves;
    }
}

TEST_F(Hud, TheSoundSwitchStoresTheFlagSetsTheVolumeAndShowsIt) {
    SaveController::SetSound(true);
    engine::AudioListener::SetVolume(1);
    auto& audio = Find<Kelo::AudioFrame>();
    audio.OnClick();
    EXPECT_FALSE(SaveController::Sound());
    EXPECT_EQ(engine::AudioListener::Volume(), 0);
    EXPECT_TRUE(audio.off->Enabled());
    EXPECT_FALSE(audio.on->Enabled());
    audio.OnClick();
    EXPECT_TRUE(SaveController::Sound());
    EXPECT_EQ(engine::AudioListener::Volume(), 1);
    EXPECT_TRUE(audio.on->Enabled());
}

TEST_F(Hud, TheSwitchesAnswerTapsOnTheOpenSettingsSheet) {
    SaveController::SetSound(true);
    SaveController::SetHaptic(true);
    game::PressPlay();  // the pre-game screen above takes every press until it hides
    Run(1);
    auto& canvas = Find<Kelo::InGamePanel>().Object();
    Tap(*game, canvas, "Settings Button");
    Run(SettingsPopup::SlideSeconds);
    const engine::Vector2 soundAt = CentreOf(Named(canvas, "Sound Switch"));
    Tap(*game, canvas, "Sound Switch");
    Tap(*game, canvas, "Haptic Switch");
    EXPECT_FALSE(SaveController::Sound());
    EXPECT_FALSE(SaveController::Haptic());
    EXPECT_EQ(engine::AudioListener::Volume(), 0);
    EXPECT_FALSE(Find<Kelo::HapticFrame>().on->Enabled());
    Tap(*game, canvas, "Close Button");
    Run(SettingsPopup::SlideSeconds);
    EXPECT_FALSE(Find<SettingsPopup>().IsOpen());
    game->Host().PressAt(soundAt);  // where the switch was: the sheet is below the screen now
    game->Step(1);
    game->Host().ReleaseAt(soundAt);
    game->Step(1);
    EXPECT_FALSE(SaveController::Sound());
}

TEST_F(Hud, ASecondToggleDuringTheSlideSendsTheSheetBackFromWhereItIs) {
    Find<Kelo::InGamePanel>().Show().Forget("test");
    game->Step(1);
    auto& sheet = Find<SettingsPopup>();
    const float h = sheet.rectTransform->Size().y;
    EXPECT_FLOAT_EQ(sheet.rectTransform->AnchoredPosition().y, -h);
    sheet.ChangeStatus();
    Run(0.25);
    const float halfway = sheet.rectTransform->AnchoredPosition().y;
    EXPECT_GT(halfway, -h);
    EXPECT_LT(halfway, 0);
    sheet.ChangeStatus();
    EXPECT_FALSE(sheet.IsOpen());
    Run(0.55);
    EXPECT_FLOAT_EQ(sheet.rectTransform->AnchoredPosition().y, -h);
}

TEST_F(Hud, TheBackgroundMovesOnAfterLevelsWhoseNumberIsAMultipleOfThree) {
    engine::Prefs::SetInt("BackgroundIndex", 5);
    auto& background = Find<BackgroundFrame>();
    background.UpdateImages(true);
    EXPECT_EQ(BackgroundFrame::BackgroundIndex(), 5) << "the start shows the stored one";
    struct Step { int levelTotal; int index; };
    for (const Step s : {Step{3, 6}, Step{3, 7}, Step{4, 7}, Step{6, 8}}) {
        SaveController::SetLevelTotal(s.levelTotal);
        Kelo::GameController::NewSceneLoaded();
        EXPECT_EQ(BackgroundFrame::BackgroundIndex(), s.index) << s.levelTotal;
    }
    const int count = static_cast<int>(background.backgrounds.size());
    EXPECT_EQ(background.backgroundImage->GetSprite(), background.backgrounds[static_cast<std::size_t>(8 % count)]);
}

TEST(FPSCounter, ReadsTheNearestWholeRateFromItsTable) {
    FPSCounterFrame fps;
    struct Case { float fps; const char* text; };
    for (const Case c : {Case{59.5f, "60"}, Case{58.5f, "58"}, Case{75, "60"}, Case{-3, "00"}, Case{7.2f, "07"}})
        EXPECT_EQ(fps.GetFPSString(c.fps), c.text) << c.fps;
}

TEST_F(Hud, TheFrameRateLabelShowsTheFixedStepsRate) {
    Run(1.0);
    EXPECT_EQ(Find<FPSCounterFrame>().fpsText->Text(), "60 FPS");
}

}  // namespace
