// What frames the board from the first frame a level is seen: the frame behind the grid has the grid's
// size from the moment the board is made, and the background picture covers the whole view on every
// grid size, through the camera's tween, the background's zoom-in and a booster's shake.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "GameHarness.h"
#include "engine/core/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/save/SaveController.h"
#include "game/art/ArtSet.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameScene.h"
#include "gameplay/CameraShake.h"
#include "gameplay/GameCenterController.h"
#include "gameplay/LevelManager.h"
#include "presentation/screens/BackgroundFrame.h"

using namespace testing_support;

namespace {

std::string SizeName(int columns, int rows) { return std::to_string(columns) + "x" + std::to_string(rows); }

// Builds level index `index` of the list the way the level lifecycle does: a change to Playing.
void Build(int index) {
    Kelo::SaveController::SetLevel(index);
    LevelManager::Instance()->setLevelState(LevelState::End);
    LevelManager::Instance()->setLevelState(LevelState::Playing);
}

TEST(BoardFrame, HasItsGridsSizeFromTheBoardsFirstFrameThroughTheFit) {
    // A first level, a larger one after it and a smaller one after that; 6 x 4 tells columns from rows.
    const std::pair<int, int> sizes[] = {{6, 4}, {12, 12}, {5, 3}};
    std::vector<LevelData> levels;
    for (auto [columns, rows] : sizes) levels.push_back(MakeLevel(CycleGrid(columns, rows)));
    GameHarness game({CatalogOf(std::move(levels))});
    const engine::Transform& mask = GameCenterController::Instance()->backgroundMask->GetTransform();
    for (int i = 0; i < 3; ++i) {
        const auto [columns, rows] = sizes[i];
        SCOPED_TRACE(SizeName(columns, rows));
        if (i == 0)
            game::PressPlay();
        else
            Build(i);
        ASSERT_TRUE(game.RunUntil([] { return static_cast<bool>(LevelManager::Instance()->CreatedBoard()); }, 1));
        // Through the landing, the fit's wait and its tween, one frame at a time.
        for (int frame = 0; frame < 150; ++frame, game.Step()) {
            ASSERT_NEAR(mask.LocalScale().x, columns + 0.4f, 1e-3) << "frame " << frame;
            ASSERT_NEAR(mask.LocalScale().y, rows + 0.4f, 1e-3) << "frame " << frame;
        }
    }
}

// The level backgrounds at the size the shipped pictures have: only their size matters here.
game::Content BackgroundsOnly() {
    art::ArtSet set;
    for (int i = 0; i < 4; ++i) set.images["Background" + std::to_string(i)] = engine::Image::Create(270, 480);
    return game::MakeContent(set, {});
}

// The corner of the camera's view, in screen pixels, that the picture leaves uncovered; none when it
// covers them all.
std::optional<engine::Vector2> UncoveredCorner(const engine::SpriteRenderer& picture) {
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Vector3 centre = picture.Transform().Position();
    const engine::Vector3 scale = picture.Transform().LossyScale();
    const engine::Vector2 half = picture.GetSprite()->Size() * 0.5f;
    const float distance = centre.z - camera.Transform().Position().z;
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, std::pair{w, 0.0f}, std::pair{0.0f, h}, std::pair{w, h}}) {
        const engine::Vector3 p = camera.ScreenToWorldPoint(engine::Vector3(x, y, distance));
        if (std::abs(p.x - centre.x) > half.x * scale.x + 1e-3f || std::abs(p.y - centre.y) > half.y * scale.y + 1e-3f)
            return engine::Vector2(x, y);
    }
    return std::nullopt;
}

// Frame by frame, as drawn: the test moves the camera between frames, the game within them.
void ExpectCoveredFor(GameHarness& game, const std::string& when, int frames) {
    const engine::SpriteRenderer& picture = *BackgroundFrame::Instance->backgroundImage;
    for (int frame = 1; frame <= frames; ++frame) {
        game.Step();
        const auto corner = UncoveredCorner(picture);
        ASSERT_FALSE(corner) << when << ", frame " << frame << ": the view's corner (" << corner->x << ", "
                             << corner->y << ") is past the picture";
    }
}

TEST(BackgroundCover, EveryGridSizeIsCoveredThroughTheIntroAndEveryShake) {
    // A window a player has dragged wide, and the phone the game is laid out for.
    const std::pair<int, int> screens[] = {{1920, 1080}, {1080, 1920}};
    for (int side = 1; side <= LevelData::MaxSide; ++side) {
        for (auto [width, height] : screens) {
            SCOPED_TRACE(SizeName(side, side) + " on a " + SizeName(width, height) + " screen");
            GameHarness game({.levels = CatalogOf({MakeLevel(CycleGrid(side, side))}), .content = BackgroundsOnly()});
            engine::Screen::SetSize(width, height);
            game::PressPlay();
            // The camera's 0.5 s tween and the background's zoom-in from 0.5 s to 1.25 s, with its overshoot.
            ExpectCoveredFor(game, "level start", 100);
            auto shake = CameraShake::Instance();
            for (int preset = 0; preset < static_cast<int>(shake->cameraShakeDataArray.size()); ++preset) {
                shake->Shake(preset);
                ExpectCoveredFor(game, "shake " + std::to_string(preset), 40);
            }
        }
    }
}

}  // namespace
