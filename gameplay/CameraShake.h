#pragma once
// Shakes the camera with a randomly chosen preset; boosters call it.
#include <vector>

#include "engine/core/Math.h"
#include "framework/LookupSingleton.h"

struct CameraShakeData {
    float duration = 0.5f;
    float magnitude = 0.5f;
    float rotationMagnitude = 0.5f;
    float xMultiplier = 1;
    float yMultiplier = 1;
};

class CameraShake final : public LookupSingleton<CameraShake> {
public:
    std::vector<CameraShakeData> cameraShakeDataArray;

    void RandomShake();
    void Shake(int index);
    int RunningShakes() const { return _running; }

protected:
    void OnWake() override;

private:
    engine::Task<> ShakeRoutine(CameraShakeData preset, engine::CancellationToken token);

    engine::Vector3 _offset;
    int _running = 0;
    engine::Vector3 _restPosition;  // where the camera stood before the first of overlapping shakes
};
