#include "framework/KeloHaptic.h"

#include <chrono>

#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/tasks/Awaitables.h"
#include "framework/save/SaveController.h"

namespace Kelo {
namespace {

using engine::HapticPreset;

void PlayIfOn(HapticPreset preset) {
    if (SaveController::Haptic()) engine::Services::Haptics().Play(preset);
}

engine::Task<> Pulses(HapticType type, int loops, int loopDelay) {
    if (!SaveController::Haptic()) co_return;
    for (int i = 0; i < loops; ++i) {
        KeloHaptic::Vibrate(type, false);
        // A plain timer: the game clock's scale does not stretch the pattern.
        co_await engine::Delay(std::chrono::milliseconds(loopDelay), engine::ClockKind::Real);
    }
}

}  // namespace

void KeloHaptic::Selection() { PlayIfOn(HapticPreset::Selection); }
void KeloHaptic::Success() { PlayIfOn(HapticPreset::Success); }
void KeloHaptic::Warning() { PlayIfOn(HapticPreset::Warning); }
void KeloHaptic::Failure() { PlayIfOn(HapticPreset::Failure); }
void KeloHaptic::Light() { PlayIfOn(HapticPreset::LightImpact); }
void KeloHaptic::Medium() { PlayIfOn(HapticPreset::MediumImpact); }
void KeloHaptic::Heavy() { PlayIfOn(HapticPreset::HeavyImpact); }
void KeloHaptic::Rigid() { PlayIfOn(HapticPreset::RigidImpact); }
void KeloHaptic::Soft() { PlayIfOn(HapticPreset::SoftImpact); }

void KeloHaptic::Vibrate(HapticType type, bool checkTimeLimit) {
    if (!SaveController::Haptic()) return;
    if (checkTimeLimit) {
        const float now = static_cast<float>(engine::Time::UnscaledTime());
        if (now - lastExecutedTime <= NeededTime) return;
        lastExecutedTime = now;
    }
    switch (type) {
        case HapticType::Default: PlayIfOn(HapticPreset::Selection); break;
        case HapticType::Light: PlayIfOn(HapticPreset::LightImpact); break;
        case HapticType::Soft: PlayIfOn(HapticPreset::SoftImpact); break;
        case HapticType::Rigid: PlayIfOn(HapticPreset::RigidImpact); break;
        case HapticType::Success: PlayIfOn(HapticPreset::Success); break;
        case HapticType::Fail: PlayIfOn(HapticPreset::Failure); break;
        case HapticType::MultiFail: Multi(HapticType::Light, 3, MultiFailDelay); break;
    }
}

void KeloHaptic::Multi(HapticType hapticType, int loops, int loopDelay) {
    Pulses(hapticType, loops, loopDelay).Forget("KeloHaptic.Multi");
}

}  // namespace Kelo
