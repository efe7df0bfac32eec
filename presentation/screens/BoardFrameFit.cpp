#include "presentation/screens/BoardFrameFit.h"

#include "engine/core/SceneObject.h"
#include "gameplay/GameCenterController.h"
#include "gameplay/LevelManager.h"

void BoardFrameFit::OnWake() {
    auto manager = LevelManager::Instance();
    auto center = GameCenterController::Instance();
    // A board made outside a level build, or a scene without the fit, has nothing to size.
    if (!manager || !manager->levels || !center || !center->use || !center->backgroundMask) return;
    const LevelData& level = manager->levelData();
    const MaskScalesByGrid* fit = center->FitFor(level.column, level.row);
    // Without a row the fit leaves the mask as it is, and so does this.
    if (!fit) return;
    engine::Transform& mask = center->backgroundMask->GetTransform();
    const engine::Vector3 scale = mask.LocalScale();
    mask.SetLocalScale(engine::Vector3(fit->scale.x, fit->scale.y, scale.z));
}
