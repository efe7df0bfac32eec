// Which sound the game plays when, on the real game scene: the settings sheet's click, a finished goal
// and the boosters.
#include <gtest/gtest.h>

#include "../screens/ScreenDriver.h"
#include "GameHarness.h"
#include "HeardSounds.h"
#include "StandInContent.h"
#include "framework/save/SaveController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/goals/TargetGUIController.h"
#include "presentation/screens/InGamePanel.h"
#include "presentation/screens/SettingsPopup.h"

using namespace testing_support;
using namespace audio_test;

namespace {

const std::vector<std::string> kGoalSounds{"One-Mission-End", "All-Missions-End"};
const std::vector<std::string> kBoosterSounds{"Expander-Booster", "Fan-Booster"};

struct SoundGame {
    explicit SoundGame(LevelSpec spec)
        : game({CatalogOf({MakeLevel(spec)}), 0, 1, 4, 7, content.Content()}) {
        EXPECT_TRUE(game.StartLevel());
        ears.SinceLast();
    }
    StandInContent content{{.sounds = true}};
    GameHarness game;
    Ears ears{game};
};

TEST(GameSounds, TheSettingsButtonClicksOnOpenAndOnCloseWhileTheSoundIsOn) {
    SoundGame s(RowOfThree({}));
    auto& hud = screens_test::Find<Kelo::InGamePanel>().Object();
    auto& sheet = screens_test::Find<SettingsPopup>();
    screens_test::Tap(s.game, hud, "Settings Button");
    EXPECT_TRUE(sheet.IsOpen());
    screens_test::Tap(s.game, hud, "Settings Button");
    EXPECT_FALSE(sheet.IsOpen());
    EXPECT_EQ(s.ears.SinceLast(), (std::vector<Heard>{{"Toggle", kEffectVolume}, {"Toggle", kEffectVolume}}));
    Kelo::SaveController::SetSound(false);
    screens_test::Tap(s.game, hud, "Settings Button");
    EXPECT_TRUE(sheet.IsOpen());
    EXPECT_EQ(s.ears.SinceLast(), std::vector<Heard>{});
}

TEST(GameSounds, AFinishedGoalChimesOnceAndTheLastOneFinishesWithItsOwnSound) {
    // The tap's merge meets the egg goal; the box goal is met later by hand.
    SoundGame s(RowOfThree({TargetData{TargetType::RandomSquare, 3, 0}, TargetData{TargetType::Box, 1, 0}}));
    s.game.TapCell(2, 2);
    s.game.Host().RunFor(2.5);
    EXPECT_EQ(s.ears.SinceLast(kGoalSounds), (std::vector<Heard>{{"One-Mission-End", kEffectVolume}}));
    EXPECT_FALSE(LevelManager::IsEnd);

    TargetGUIController::RaiseTargetDestroyed(SquareType::Box, 0, {});
    ASSERT_TRUE(s.game.RunUntil([] { return LevelManager::IsEnd; }, 2));
    EXPECT_EQ(s.ears.SinceLast(kGoalSounds), (std::vector<Heard>{{"All-Missions-End", kEffectVolume}}));
}

struct BoosterSoundCase {
    const char* name;
    const char* booster;  // at the centre of the board
    std::vector<Heard> heard;
};
std::ostream& operator<<(std::ostream& out, const BoosterSoundCase& c) { return out << c.name; }

class BoosterSounds : public testing::TestWithParam<BoosterSoundCase> {};

TEST_P(BoosterSounds, EachBoosterPlaysItsOwnSound) {
    const BoosterSoundCase& c = GetParam();
    LevelSpec spec;
    spec.grid = {"1 2 1 2 1", "2 1 2 1 2", std::string("1 2 ") + c.booster + " 2 1", "2 1 2 1 2", "1 2 1 2 1"};
    SoundGame s(spec);
    s.game.TapCell(2, 2);
    ASSERT_TRUE(s.game.RunUntilSettled());
    EXPECT_EQ(s.ears.SinceLast(kBoosterSounds), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoosterSounds,
    testing::Values(BoosterSoundCase{"RowRocket", "Y", {{"Expander-Booster", kBoosterVolume}}},
                    BoosterSoundCase{"ColumnRocket", "V", {{"Expander-Booster", kBoosterVolume}}},
                    BoosterSoundCase{"ColourBall", "C", {{"Expander-Booster", kBoosterVolume}}},
                    BoosterSoundCase{"Helicopter", "H", {{"Fan-Booster", kBoosterVolume}}},
                    BoosterSoundCase{"TntIsSilent", "T", {}}),
    [](const testing::TestParamInfo<BoosterSoundCase>& info) { return std::string(info.param.name); });

}  // namespace
