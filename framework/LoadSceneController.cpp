#include "framework/LoadSceneController.h"

#include "engine/core/Input.h"
#include "framework/SceneLoader.h"
#include "framework/save/SaveController.h"

namespace Kelo {

void LoadSceneController::PinLevelToTutorial() {
    const int t = SaveController::Tutorial();
    if (t < 0 || t > 3 || SaveController::Level() == t) return;
    SaveController::SetLevelAndTotal(t, t + 1);
}

void LoadSceneController::OnFirstFrame() { Startup().Forget(*this); }

// Static: the load removes this component while the routine waits.
engine::Task<> LoadSceneController::Startup() {
    engine::Application::SetTargetFrameRate(StartupFrameRate);
    PinLevelToTutorial();
    co_await SceneLoader::LoadScene();
}

}  // namespace Kelo
