#include "gameplay/CameraController.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"

void CameraController::SetCamera(int index) {
    for (std::size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i]) cameras[i]->SetActive(static_cast<int>(i) == index);
}

void CameraController::SetCamera(const std::string& name) {
    for (const auto& camera : cameras)
        if (camera) camera->SetActive(camera->Name().find(name) != std::string::npos);
}

void CamOrt::OnFirstFrame() {
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (VirtualCamera && aspect > 0)
        VirtualCamera->SetOrthographicSize(targetRatio * 0.5f * (targetRatio / aspect));
}
