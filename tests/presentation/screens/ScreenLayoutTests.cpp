// Where the screens put things, on the real game scene: goal slots centred for the goals shown, icons,
// counts and captions inside their frames, the settings sheet over what it covers, the moves counter
// showing the level's own count, and loading hints in the order the levels teach.
#include <gtest/gtest.h>

#include <string>

#include "ScreenDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/scene/Screens.h"
#include "gameplay/LevelManager.h"
#include "gameplay/boosters/ShuffleSkill.h"
#include "gameplay/goals/TargetGUI.h"
#include "gameplay/goals/TargetGUIController.h"
#include "presentation/screens/HudFrames.h"
#include "presentation/screens/LoadPanel.h"
#include "presentation/screens/PreGamePanel.h"
#include "presentation/screens/ResultPanels.h"
#include "presentation/screens/SettingsPopup.h"

using namespace testing_support;
using namespace screens_test;

namespace {

constexpr double kShow = game::screens::kShowSeconds;

struct Box {
    float left, bottom, right, top;
};

Box WorldBox(engine::SceneObject& object) {
    auto& rect = *object.GetComponent<engine::ui::RectTransform>();
    rect.SyncLayout();
    engine::Vector3 c[4];
    rect.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// inner lies inside outer, at least margin screen pixels from each edge.
testing::AssertionResult Inside(engine::SceneObject& inner, engine::SceneObject& outer, float margin) {
    const Box i = WorldBox(inner), o = WorldBox(outer);
    if (i.left >= o.left + margin && i.right <= o.right - margin && i.bottom >= o.bottom + margin &&
        i.top <= o.top - margin)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << inner.Name() << " (" << i.left << ", " << i.bottom << ")-(" << i.right << ", "
                                       << i.top << ") is not " << margin << " inside " << outer.Name() << " ("
                                       << o.left << ", " << o.bottom << ")-(" << o.right << ", " << o.top << ")";
}

float CentreX(engine::SceneObject& object) {
    const Box b = WorldBox(object);
    return (b.left + b.right) / 2;
}

LevelData WithGoals(int goals, int moves = 16) {
    std::vector<TargetData> targets;
    for (int i = 0; i < goals; ++i) targets.push_back({TargetType::DesiredSquare, 5 + i, i + 1});
    return MakeLevel(RowOfThree(targets, moves));
}

class ScreenLayout : public testing::Test {
protected:
    void Boot(std::vector<LevelData> levels) {
        game.reset();  // one game scene at a time
        game = std::make_unique<GameHarness>(GameHarness::Options{CatalogOf(std::move(levels))});
        game->Host().RunFor(kShow + 0.1);
    }
    std::unique_ptr<GameHarness> game;
};

// The 1080-wide layout on the harness's 1080 x 1920 screen: one canvas unit a pixel, centre x 540.
TEST_F(ScreenLayout, TheShownGoalSlotsAreCentredOnThePreGameCardAndInTheGoalBar) {
    for (int goals = 1; goals <= 3; ++goals) {
        SCOPED_TRACE(std::to_string(goals) + " goals");
        Boot({WithGoals(goals)});
        auto& pregame = Find<Kelo::PreGamePanel>();
        float pregameSum = 0, barSum = 0;
        for (int i = 0; i < goals; ++i) pregameSum += CentreX(*pregame.goalPivots[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(pregameSum / static_cast<float>(goals), 540, 0.5f);
        if (goals == 2) {
            EXPECT_NEAR(CentreX(*pregame.goalPivots[1]) - CentreX(*pregame.goalPivots[0]), 230, 0.5f) << "side by side";
        }
        ASSERT_TRUE(game->StartLevel());
        auto& bar = Find<TargetGUIController>();
        for (int i = 0; i < goals; ++i) barSum += CentreX(bar.targetGuiArray[static_cast<std::size_t>(i)]->Object());
        EXPECT_NEAR(barSum / static_cast<float>(goals), 540, 0.5f);
    }
}

TEST_F(ScreenLayout, GoalIconsAndCountsStayInsideTheGoalBar) {
    Boot({WithGoals(3)});
    ASSERT_TRUE(game->StartLevel());
    auto& bar = Find<TargetGUIController>();
    for (const auto& slot : bar.targetGuiArray) {
        EXPECT_TRUE(Inside(slot->targetIcon->Object(), bar.Object(), 10));
        EXPECT_TRUE(Inside(slot->targetCounter->Object(), bar.Object(), 10));
    }
}

TEST_F(ScreenLayout, TheMovesCountAndItsCaptionStayInsideTheMovesFrame) {
    Boot({WithGoals(1)});
    auto& moves = Find<MoveCountFrame>();
    EXPECT_TRUE(Inside(moves.moveCountText->Object(), moves.Object(), 10));
    EXPECT_TRUE(Inside(Named(moves.Object(), "Caption"), moves.Object(), 10));
}

TEST_F(ScreenLayout, TheMovesFrameShowsTheLevelsOwnCountBehindEveryPreGameScreen) {
    LevelManager::MoveCount = 25;  // what a fresh process starts with
    const LevelData winnable = MakeLevel(RowOfThree({TargetData{TargetType::RandomSquare, 3, 0}}, 16));
    Boot({winnable, WithGoals(1, 11)});
    auto& moves = Find<MoveCountFrame>();
    EXPECT_EQ(moves.moveCountText->Text(), "16") << "from the first frame, before the level is built";
    ASSERT_TRUE(game->StartLevel());
    game->TapCell(2, 2);
    auto& win = Find<Kelo::WinPanel>();
    ASSERT_TRUE(game->RunUntil([&win] { return Shown(win); }, 6));
    EXPECT_EQ(moves.moveCountText->Text(), "15");
    game->Host().RunFor(kShow + 0.1);
    win.OnContinueButtonClick();
    ASSERT_TRUE(game->RunUntil([] { return Shown(Find<LoadPanel>()); }, 2));
    EXPECT_EQ(moves.moveCountText->Text(), "11") << "the next level's count behind its loading and pre-game screens";
}

TEST_F(ScreenLayout, TheOpenSettingsSheetTakesPressesOverTheShuffleButton) {
    Boot({WithGoals(1)});
    ASSERT_TRUE(game->StartLevel());
    auto& sheet = Find<SettingsPopup>();
    sheet.ChangeStatus();
    game->Host().RunFor(0.6);
    auto& shuffle = Find<ShuffleSkill>().Object();
    auto& events = engine::ui::EventSystem::Of(game->Runtime());
    for (const char* part : {"Shuffle Skill", "Caption"}) {
        engine::SceneObject& target = std::string(part) == "Shuffle Skill" ? shuffle : Named(shuffle, part);
        engine::ui::Graphic* top = events.RaycastAt(CentreOf(target));
        ASSERT_NE(top, nullptr) << part;
        EXPECT_EQ(&top->Object(), &sheet.Object()) << part << " is under " << top->Object().Name();
    }
    const Box b = WorldBox(sheet.Object());
    EXPECT_LT(b.left, 0);
    EXPECT_GT(b.right, 1080);
    EXPECT_LT(b.bottom, 0) << "nothing shows beside or below the open sheet";
}

TEST_F(ScreenLayout, TheFixedLoadingHintsNameWhatTheirLevelBrings) {
    Boot({WithGoals(1)});
    auto& load = Find<LoadPanel>();
    const auto hintText = [&load](int total) {
        const auto& hint = *load.hints.at(static_cast<std::size_t>(load.ChooseHint(total)));
        return hint.GetComponent<engine::ui::Label>()->Text();
    };
    // Rockets come with level 2, helicopters with level 3, TNT with level 4.
    EXPECT_NE(hintText(2).find("rocket"), std::string::npos) << hintText(2);
    EXPECT_NE(hintText(3).find("helicopter"), std::string::npos) << hintText(3);
    EXPECT_NE(hintText(4).find("TNT"), std::string::npos) << hintText(4);
    for (const auto& hint : load.hints) {
        const std::string text = hint->GetComponent<engine::ui::Label>()->Text();
        EXPECT_EQ(text.find("group"), std::string::npos) << "a tap lowers one egg; it does not merge a group: " << text;
    }
}

}  // namespace
