#include "gameplay/CameraGridController.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace tw = engine::tween;

void CameraGridController::OnWake() {
    if (camera) camera->SetOrthographicSize(camera->OrthographicSize() + mobileAdditiveFov);
}

void CameraGridController::LevelCreated(int column, int row) {
    if (!use) return;
    engine::Camera* cam = &*camera;
    const float size = engine::At(widthPerColumn, std::max(column, row), "grid dimension") + mobileAdditiveFov;
    tw::FloatTo(
        *cam, [cam] { return cam->OrthographicSize(); }, [cam](float v) { cam->SetOrthographicSize(v); }, size, 0.5f,
        engine::tween::Ease::OutBack);
}
