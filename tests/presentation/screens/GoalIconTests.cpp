// A goal for eggs of one number shows that egg's picture, on the pre-game card and in the in-game goal
// bar alike: numbers are 1-based in level data, the pictures 0-based by egg level.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "ScreenDriver.h"
#include "StandInContent.h"
#include "engine/ui/Image.h"
#include "gameplay/goals/TargetGUI.h"
#include "gameplay/goals/TargetGUIController.h"
#include "presentation/screens/PreGamePanel.h"

using namespace testing_support;

namespace {

TEST(GoalIcons, AnEggGoalShowsThePictureOfItsEggNumber) {
    StandInContent content({.pictures = true});
    const std::vector<TargetData> goals{TargetData{TargetType::DesiredSquare, 7, 1},
                                        TargetData{TargetType::DesiredSquare, 7, 3},
                                        TargetData{TargetType::DesiredSquare, 7, 5}};
    GameHarness game({CatalogOf({MakeLevel(RowOfThree(goals))}), 0, 1, 4, 7, content.Content()});
    const auto& preGame = screens_test::Find<Kelo::PreGamePanel>();
    const std::vector<engine::SpritePtr> expected{content.Sprite("GoalEgg0"), content.Sprite("GoalEgg2"),
                                                  content.Sprite("GoalEgg4")};
    ASSERT_TRUE(expected[0] && expected[1] && expected[2]);
    ASSERT_NE(expected[0], expected[1]);
    for (std::size_t i = 0; i < goals.size(); ++i)
        EXPECT_EQ(preGame.goalImages[i]->GetSprite(), expected[i]) << "pre-game slot " << i;

    ASSERT_TRUE(game.StartLevel());
    const auto& bar = TargetGUIController::Instance()->targetGuiArray;
    for (std::size_t i = 0; i < goals.size(); ++i)
        EXPECT_EQ(bar[i]->targetIcon->GetSprite(), expected[i]) << "goal bar slot " << i;
}

}  // namespace
