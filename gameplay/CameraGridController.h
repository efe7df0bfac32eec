#pragma once
// Fits the game camera's orthographic size to the larger grid dimension when a board is built.
#include <vector>

#include "engine/world/Camera.h"
#include "framework/LookupSingleton.h"

class CameraGridController final : public LookupSingleton<CameraGridController> {
public:
    bool use = false;
    engine::Ref<engine::Camera> camera;
    std::vector<float> widthPerColumn;
    float mobileAdditiveFov = 1.5f;

    // Starts the camera tween and returns at once.
    void LevelCreated(int column, int row);

protected:
    void OnWake() override;
};
