#include "presentation/screens/BackgroundCover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Camera.h"

float BackgroundCover::CoveringScale() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !picture || !picture->GetSprite()) return 1;
    const engine::Transform& view = camera->Transform();
    const engine::Transform& self = Transform();
    // The view's half extents, widened to the box around it when the camera tilts.
    const float halfHeight = camera->OrthographicSize();
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    const float halfWidth = halfHeight * aspect;
    const float tilt = view.Rotation().EulerAngles().z * std::numbers::pi_v<float> / 180;
    const float c = std::abs(std::cos(tilt)), s = std::abs(std::sin(tilt));
    const engine::Vector3 offset = view.Position() - self.Position();
    const float needX = halfWidth * c + halfHeight * s + std::abs(offset.x);
    const float needY = halfWidth * s + halfHeight * c + std::abs(offset.y);
    // The picture's half size at local scale 1, with whatever zoom its parents give it.
    const engine::Vector2 size = picture->GetSprite()->Size();
    const engine::Vector3 parent = self.Parent() ? self.Parent()->LossyScale() : engine::Vector3::One();
    const float haveX = size.x / 2 * std::abs(parent.x), haveY = size.y / 2 * std::abs(parent.y);
    if (haveX <= 0 || haveY <= 0) return 1;
    return std::max({1.0f, needX / haveX, needY / haveY});
}

void BackgroundCover::OnEnable() {
    engine::Ref<BackgroundCover> self(*this);
    // Drawn frames only: the camera's tween, its shake and the parent's zoom have all run by then.
    _hook = Object().GetRuntime().AddPhaseHook(engine::FramePhase::Draw, [self] {
        if (self) self->Cover();
    });
}

void BackgroundCover::OnDisable() {
    Object().GetRuntime().RemovePhaseHook(_hook);
    _hook = 0;
}

void BackgroundCover::Cover() {
    const float scale = CoveringScale();
    engine::Transform& t = Transform();
    const engine::Vector3 now = t.LocalScale();
    if (now.x != scale || now.y != scale) t.SetLocalScale(engine::Vector3(scale, scale, now.z));
}
