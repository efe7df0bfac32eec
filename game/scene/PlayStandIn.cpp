#include "game/scene/PlayStandIn.h"

#include "engine/tasks/Awaitables.h"
#include "game/scene/GameScene.h"
#include "gameplay/LevelManager.h"

namespace game {
namespace {
bool LevelOver() {
    auto manager = LevelManager::Instance();
    return !manager || manager->levelState() != LevelState::Playing;
}
}  // namespace

void PlayStandIn::OnFirstFrame() {
    StartRoutine([this](engine::CancellationToken token) { return Run(token); });
}

engine::Task<> PlayStandIn::Run(engine::CancellationToken token) {
    const float first = firstDelay, next = nextDelay;
    co_await engine::WaitSeconds(first, token);
    while (!token.IsCancelled()) {
        PressPlay();
        auto over = engine::WaitUntil(&LevelOver, token);
        co_await over;
        co_await engine::WaitSeconds(next, token);
    }
}

}  // namespace game
