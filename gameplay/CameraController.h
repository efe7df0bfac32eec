#pragma once
// Switches between the scene's cameras, and sizes a camera to the screen's aspect.
#include <string>
#include <vector>

#include "engine/world/Camera.h"
#include "framework/LookupSingleton.h"

class CameraController final : public LookupSingleton<CameraController> {
public:
    std::vector<engine::Ref<engine::SceneObject>> cameras;
    int startCamera = 0;

    void SetCamera(int index);
    // Activates every camera whose object name contains name.
    void SetCamera(const std::string& name);

protected:
    void OnFirstFrame() override { SetCamera(startCamera); }
};

class CamOrt final : public engine::Component {
public:
    engine::Ref<engine::Camera> VirtualCamera;
    float targetRatio = 9.0f / 16.0f;

protected:
    void OnFirstFrame() override;
};
