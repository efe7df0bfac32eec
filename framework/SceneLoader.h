#pragma once
#include "engine/tasks/Task.h"

namespace Kelo {

struct SceneLoader {
    static constexpr int GameSceneIndex = 2;

    // The game scene in place of every loaded scene, then one yield to the frame loop.
    static engine::Task<> LoadScene();
};

}  // namespace Kelo
