#pragma once
// The build scenes: 0 the analytics SDK's start, 1 the loader, 2 the game.
#include <memory>

#include "engine/core/Runtime.h"
#include "game/scene/Content.h"
#include "gameplay/LevelCatalog.h"

namespace game {

struct SceneOptions {
    std::shared_ptr<const LevelCatalog> levels;
    Content content;
};

inline constexpr int kStartScene = 0;
inline constexpr int kLoaderScene = 1;
inline constexpr int kGameScene = 2;

void RegisterBuildScenes(engine::Runtime& runtime, SceneOptions options);
void BuildGameScene(const SceneOptions& options);

// Presses the pre-game screen's Play button: the level state goes to Playing, which builds the level.
void PressPlay();

}  // namespace game
