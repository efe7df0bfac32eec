#include "engine/world/Camera.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/world/ComponentRegistry.h"

namespace engine {

Vector3 Camera::Projection::ToScreen(Vector3 world) const {
    const Vector3 local = rotation.Inverse() * (world - position);
    return {local.x * pixelsPerUnit + width * 0.5f, local.y * pixelsPerUnit + height * 0.5f, local.z};
}

Vector3 Camera::Projection::ToWorld(Vector3 screen) const {
    const Vector3 local{(screen.x - width * 0.5f) / pixelsPerUnit, (screen.y - height * 0.5f) / pixelsPerUnit,
                        screen.z};
    return position + rotation * local;
}

Camera* Camera::Main() {
    if (!Runtime::HasCurrent()) return nullptr;
    const auto& cameras = ComponentRegistry<Camera>::Of(Runtime::Current()).Items();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetOrthographicSize(float size) {
    if (!(size > 0)) {
        Log::Error("A camera's orthographic size must be above 0, not " + std::to_string(size) + ".", this);
        size = MinimumSize;
    }
    _size = std::max(size, MinimumSize);
}

Camera::Projection Camera::GetProjection(int screenWidth, int screenHeight) const {
    Projection p;
    p.position = Transform().Position();
    p.rotation = Transform().Rotation();
    p.width = static_cast<float>(std::max(screenWidth, 1));
    p.height = static_cast<float>(std::max(screenHeight, 1));
    p.pixelsPerUnit = p.height / (2.0f * _size);
    return p;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return GetProjection(Screen::Width(), Screen::Height()).ToScreen(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return GetProjection(Screen::Width(), Screen::Height()).ToWorld(screen);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Projection p = GetProjection(Screen::Width(), Screen::Height());
    return {p.ToWorld({screen.x, screen.y, _near}), p.rotation * Vector3{0, 0, 1}};
}

void Camera::OnEnable() { ComponentRegistry<Camera>::Of(Object().GetRuntime()).Add(*this); }
void Camera::OnDisable() { ComponentRegistry<Camera>::Of(Object().GetRuntime()).Remove(*this); }

}  // namespace engine
