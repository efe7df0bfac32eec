#include "framework/GameController.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Input.h"
#include "engine/tasks/Awaitables.h"
#include "framework/SDKEventHandler.h"
#include "framework/SceneLoader.h"
#include "framework/pool/PoolController.h"
#include "framework/save/SaveController.h"
#include "framework/ui/CanvasEventController.h"
#include "framework/ui/UIController.h"
// Up a layer: a game start switches to the game camera, which gameplay's camera controller holds.
#include "gameplay/CameraController.h"
// Up two layers: the new-level step refreshes the background frame, a presentation component.
#include "presentation/screens/BackgroundFrame.h"

namespace Kelo {
namespace {

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundHalfToEven(double x) {
    const double floor = std::floor(x);
    const double rest = x - floor;
    if (rest < 0.5) return floor;
    if (rest > 0.5) return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace

void GameController::OnWake() {
    HoloSingleton::OnWake();
    // A second instance still applies these; its object goes at the end of the frame.
    engine::Application::SetTargetFrameRate(targetFrameRate);
    engine::AudioListener::SetVolume(SaveController::Sound() ? 1.0f : 0.0f);
    _isGamePlaying = false;
}

void GameController::NewSceneLoaded() {
    UIController::Instance()->ReAssign();
    // Crosses up into presentation: the background moves on with the level number.
    if (auto background = BackgroundFrame::Instance) background->UpdateImages(false);
}

void GameController::GameStarted() {
    if (_isGamePlaying) return;
    _isGamePlaying = true;
    SDKEventHandler::Start(SaveController::LevelTotal());
    // Crosses up into gameplay: the game-start step switches to the game camera.
    if (auto cameras = CameraController::Instance()) cameras->SetCamera("Game");
}

void GameController::GameEnded(bool win) { EndRoutine(win, endPanelCallDelay).Forget(*this); }

// Static, with the delay copied: the routine must not depend on this controller living through the wait.
engine::Task<> GameController::EndRoutine(bool win, float delay) {
    if (!_isGamePlaying) co_return;
    _isGamePlaying = false;
    Pool::PoolController::Instance()->ReleaseAllItemsInPools();
    co_await engine::WaitSeconds(delay);
    if (win) {
        SDKEventHandler::Win(SaveController::LevelTotal());
        const int level = SaveController::Level() + 1;
        SaveController::SetLevelAndTotal(level > engine::SceneCount() - 1 ? 1 : level, SaveController::LevelTotal() + 1);
        UIController::Instance()->Open("Win").Forget("GameController.GameEnded");
    } else {
        SDKEventHandler::Lose(SaveController::LevelTotal());
        UIController::Instance()->Open("Lose").Forget("GameController.GameEnded");
    }
}

void GameController::Restart() {
    SDKEventHandler::Restart(SaveController::LevelTotal());
    RestartRoutine().Forget(*this);
}

// Static: the reload replaces this controller while the routine waits.
engine::Task<> GameController::RestartRoutine() {
    co_await SceneLoader::LoadScene();
    NewSceneLoaded();
    auto ui = UIController::Instance();
    ui->Open("PreGame").Forget("GameController.Restart");
    ui->Open("InGame").Forget("GameController.Restart");
}

void GameController::AddGold(float amount) {
    const double added = RoundHalfToEven(amount);
    const double total = static_cast<double>(SaveController::Money()) + added;
    if (!std::isfinite(added) || total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max()) {
        engine::Log::Error("AddGold(" + std::to_string(amount) + ") refused: the gold would not be a whole number " +
                           "within the int range.");
        return;
    }
    SaveController::SetMoney(static_cast<int>(total));
    if (!CanvasEventController::onGoldChanged.Empty())
        CanvasEventController::onGoldChanged.Invoke(SaveController::Money());
}

}  // namespace Kelo
