#include "gameplay/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"

using engine::Vector3;

namespace {
float Draw() { return engine::Random::Range(-1.0f, 1.0f); }
}  // namespace

void CameraShake::OnWake() { _offset = Transform().LocalPosition(); }

void CameraShake::RandomShake() {
    if (cameraShakeDataArray.empty()) return;
    Shake(engine::Random::Range(0, static_cast<int>(cameraShakeDataArray.size())));
}

void CameraShake::Shake(int index) {
    const CameraShakeData preset = engine::At(cameraShakeDataArray, index, "shake preset");
    StartRoutine([this, preset](engine::CancellationToken token) { return ShakeRoutine(preset, token); });
}

engine::Task<> CameraShake::ShakeRoutine(CameraShakeData preset, engine::CancellationToken token) {
    engine::Ref<CameraShake> self(*this);
    if (_running++ == 0) _restPosition = Transform().LocalPosition();
    double elapsed = 0;
    try {
        while (elapsed < preset.duration) {
            CameraShake& me = *self;
            if (preset.magnitude != 0) {
                const float dx = preset.xMultiplier != 0 ? Draw() * preset.magnitude * preset.xMultiplier : 0;
                const float dy = preset.yMultiplier != 0 ? Draw() * preset.magnitude * preset.yMultiplier : 0;
                me.Transform().SetLocalPosition(Vector3(me._offset.x + dx, me._offset.y + dy, me._offset.z));
            }
            if (preset.rotationMagnitude != 0)
                me.Transform().SetLocalEulerAngles(Vector3(0, 0, Draw() * preset.rotationMagnitude));
            elapsed += engine::Time::DeltaTime();
            co_await engine::NextFrame(token);
        }
    } catch (const engine::CancelledError&) {
    }
    if (!self) co_return;
    // Overlapping shakes all end where the camera stood before the first of them.
    if (--self->_running == 0) {
        self->Transform().SetLocalPosition(self->_restPosition);
        self->Transform().SetLocalRotation(engine::Quaternion::Identity());
    }
}
