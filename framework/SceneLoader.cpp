#include "framework/SceneLoader.h"

#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"

namespace Kelo {

engine::Task<> SceneLoader::LoadScene() {
    co_await engine::LoadScene(GameSceneIndex);
    co_await engine::Yield();
}

}  // namespace Kelo
