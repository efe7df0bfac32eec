#pragma once
// An orthographic camera looking along +z from its transform's position. Its size is half the view
// height in world units; the width follows the screen's aspect. Screen points are pixels with the
// origin bottom left and y up; their z is the distance in front of the camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
public:
    // The world-to-screen mapping for one screen size, fixed at the moment it was taken.
    struct Projection {
        Vector3 position;
        Quaternion rotation;
        float pixelsPerUnit = 1;
        float width = 1, height = 1;
        Vector3 ToScreen(Vector3 world) const;
        Vector3 ToWorld(Vector3 screen) const;
    };

    static constexpr float MinimumSize = 1e-4f;

    // The first enabled camera on an active object, in the order they were enabled; nullptr when none.
    static Camera* Main();

    float OrthographicSize() const { return _size; }
    // A size not above 0 would divide by zero: it is logged and replaced by MinimumSize.
    void SetOrthographicSize(float size);
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }

    Projection GetProjection(int screenWidth, int screenHeight) const;
    // These use the current engine::Screen size.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the near plane through the screen point, along the view direction.
    Ray ScreenPointToRay(Vector3 screen) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    float _size = 5;
    float _near = 0.3f;
    Color _background{0.1f, 0.1f, 0.12f, 1};
};

}  // namespace engine
