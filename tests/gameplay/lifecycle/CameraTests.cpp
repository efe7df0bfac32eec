// The view adapts to the grid size; boosters' shakes always end at the camera's rest position.
#include <gtest/gtest.h>

#include <tuple>

#include "GameHarness.h"
#include "engine/world/Camera.h"
#include "game/scene/EditorValues.h"
#include "gameplay/CameraShake.h"
#include "gameplay/GameCenterController.h"
#include "gameplay/LevelManager.h"

using namespace testing_support;

namespace {

LevelData Grid(int columns, int rows) { return MakeLevel(CycleGrid(columns, rows)); }

TEST(CameraFit, TheCameraSizeFollowsTheLargerGridDimension) {
    for (auto [columns, rows] : {std::pair{6, 4}, std::pair{5, 9}}) {
        GameHarness game({CatalogOf({Grid(columns, rows)})});
        ASSERT_TRUE(game.StartLevel());
        game.Host().RunFor(0.6);
        const float expected = game::values::kWidthPerColumn[static_cast<std::size_t>(std::max(columns, rows))] +
                               game::values::kMobileAdditiveFov;
        EXPECT_NEAR(engine::Camera::Main()->OrthographicSize(), expected, 1e-3) << columns << "x" << rows;
    }
}

TEST(CameraFit, EveryGridSizeTheCheckerAcceptsStartsAndIsFramed) {
    // The widest and the largest grids the level checker lets through.
    for (auto [columns, rows] : {std::pair{10, 3}, std::pair{12, 12}}) {
        GameHarness game({CatalogOf({Grid(columns, rows)})});
        ASSERT_TRUE(game.StartLevel()) << columns << "x" << rows << " never opened its taps";
        game.Host().RunFor(2.2);
        const float expected = game::values::kWidthPerColumn.at(static_cast<std::size_t>(std::max(columns, rows))) +
                               game::values::kMobileAdditiveFov;
        EXPECT_NEAR(engine::Camera::Main()->OrthographicSize(), expected, 1e-3) << columns << "x" << rows;
        const auto& mask = GameCenterController::Instance()->backgroundMask->GetTransform();
        EXPECT_NEAR(mask.LocalScale().x, columns + 0.4f, 1e-3) << columns << "x" << rows;
        EXPECT_NEAR(mask.LocalScale().y, rows + 0.4f, 1e-3) << columns << "x" << rows;
        // Every cell in view: the outer edges of the corner cells land on the screen.
        const auto* camera = engine::Camera::Main();
        for (auto [c, r, dx, dy] : {std::tuple{0, 0, -0.5f, 0.5f}, std::tuple{columns - 1, rows - 1, 0.5f, -0.5f}}) {
            const auto p = camera->WorldToScreenPoint(game.Board().GetSquare(c, r, false)->Transform().Position() +
                                                   engine::Vector3(dx, dy, 0));
            EXPECT_TRUE(p.x >= 0 && p.x <= engine::Screen::Width() && p.y >= 0 && p.y <= engine::Screen::Height())
                << columns << "x" << rows << ": the corner of cell " << c << "," << r << " is off screen at " << p.x
                << "," << p.y;
        }
    }
}

TEST(CameraFit, TheBackgroundMaskTakesTheRowOfTheExactGridSize) {
    GameHarness game({CatalogOf({Grid(6, 5)})});
    ASSERT_TRUE(game.StartLevel());
    game.Host().RunFor(2.2);
    const auto& mask = GameCenterController::Instance()->backgroundMask->GetTransform();
    EXPECT_NEAR(mask.LocalScale().x, 6.4f, 1e-3);
    EXPECT_NEAR(mask.LocalScale().y, 5.4f, 1e-3);
}

TEST(CameraFit, ALoopedLevelIndexShowsABackgroundWithinTheList) {
    std::vector<LevelData> levels;
    for (int i = 0; i < 12; ++i) levels.push_back(Grid(5, 5));
    GameHarness game({CatalogOf(levels), 11, 12});
    auto& center = *GameCenterController::Instance();
    EXPECT_EQ(center.BackgroundIndex(1), 1);
    // Index 11 with 3 backgrounds: loop table entry (11 mod 3) = 2 names level 2, background 2 mod 3.
    EXPECT_EQ(center.BackgroundIndex(11), 2);
    EXPECT_EQ(center.BackgroundIndex(-4), 0);
}

TEST(CameraShakes, TwoOverlappingShakesEndAtTheRestPosition) {
    GameHarness game({CatalogOf({Grid(5, 5)})});
    ASSERT_TRUE(game.StartLevel());
    auto& shake = *CameraShake::Instance();
    const engine::Vector3 rest = shake.Transform().LocalPosition();
    shake.Shake(0);
    game.Host().RunFor(0.1);
    shake.Shake(1);
    game.Host().RunFor(1.0);
    EXPECT_EQ(shake.RunningShakes(), 0);
    EXPECT_EQ(shake.Transform().LocalPosition(), rest);
    EXPECT_EQ(shake.Transform().LocalEulerAngles(), engine::Vector3());
}

}  // namespace
