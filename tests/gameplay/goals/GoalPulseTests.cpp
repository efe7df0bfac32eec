// The goal slot's icon pulses when a flying icon lands on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "engine/core/Transform.h"
#include "gameplay/goals/TargetGUI.h"
#include "gameplay/goals/TargetGUIController.h"

using namespace testing_support;

namespace {

TEST(GoalPulse, ALandingFlashesTheIconUpAndBackBeforeItHoldsTheLargerScale) {
    GameHarness game({CatalogOf({MakeLevel(RowOfThree({TargetData{TargetType::RandomSquare, 9, 0}}))})});
    ASSERT_TRUE(game.StartLevel());
    TargetGUI& slot = *TargetGUIController::Instance()->targetGuiArray.at(0);
    // One cleared egg, one icon.
    slot.CheckTargetDestroyed(SquareType::Normal, 0, engine::Vector3(0, 0, 0));
    ASSERT_EQ(slot.AnimatedCount(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return slot.AnimatedCount() == 0; }, 3)) << "the icon landed";
    const engine::Transform& icon = slot.targetIcon->Transform();
    // Half a second of pulse: up to 1.3 early, back down near 1, up again to 1.3 at its end.
    float firstPeak = 0, dipAfterPeak = 2;
    for (int frame = 0; frame < 30; ++frame) {
        game.Step();
        const float s = icon.LocalScale().x;
        if (frame < 15) firstPeak = std::max(firstPeak, s);
        else dipAfterPeak = std::min(dipAfterPeak, s);
    }
    EXPECT_GT(firstPeak, 1.28f);
    EXPECT_LT(dipAfterPeak, 1.1f);
    EXPECT_NEAR(icon.LocalScale().x, 1.3f, 1e-3f);
}

}  // namespace
