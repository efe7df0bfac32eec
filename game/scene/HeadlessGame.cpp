#include "game/scene/HeadlessGame.h"

#include "engine/world/Camera.h"
#include "framework/save/SaveController.h"
#include "game/scene/GameScene.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareManager.h"
#include "presentation/tutorial/TutorialController.h"

namespace game {

HeadlessGame::HeadlessGame(std::shared_ptr<const LevelCatalog> levels, std::uint32_t seed, Progress progress,
                           Content content)
    : _host(engine::HeadlessHost::Options{1.0 / 60.0, seed, 1080, 1920}) {
    // Statics that outlive a scene start as a fresh process would have them.
    LevelManager::IsEnd = false;
    LevelManager::CanClick = false;
    SquareManager::IsGrassLevel = false;
    TutorialController::IsTutorialActive = false;
    if (progress.levelIndex) Kelo::SaveController::SetLevel(*progress.levelIndex);
    if (progress.levelNumber) Kelo::SaveController::SetLevelTotal(*progress.levelNumber);
    if (progress.tutorialStage) Kelo::SaveController::SetTutorial(*progress.tutorialStage);
    RegisterBuildScenes(_host.GetRuntime(), SceneOptions{std::move(levels), std::move(content)});
    _host.LoadScene(kGameScene);
    if (!progress.tutorial)
        if (auto* tutorial = engine::FindFirst<TutorialController>(true)) engine::Destroy(tutorial->Object());
    _host.StepFrames(1);
}

HeadlessGame::HeadlessGame(std::shared_ptr<const LevelCatalog> levels, std::uint32_t seed)
    : HeadlessGame(std::move(levels), seed, Progress{}) {}

bool HeadlessGame::StartLevel(double timeoutSeconds) {
    PressPlay();
    return _host.RunUntil([] { return LevelManager::CanClick; }, timeoutSeconds);
}

FieldBoard& HeadlessGame::Board() const { return *LevelManager::Instance()->CreatedBoard(); }

void HeadlessGame::TapCell(int col, int row) {
    FieldBoard& board = Board();
    const engine::Vector3 world = board.Transform().TransformPoint(board.GetPosition(col, row));
    const engine::Vector2 screen = engine::Camera::Main()->WorldToScreenPoint(world).XY();
    _host.PressAt(screen);
    _host.StepFrames(1);
    _host.ReleaseAt(screen);
}

}  // namespace game
