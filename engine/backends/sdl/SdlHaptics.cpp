#include "engine/backends/sdl/SdlHaptics.h"

#include <chrono>

#include "engine/tasks/Awaitables.h"

namespace engine::sdl {
namespace {

using Pattern = std::vector<RumblePulse>;

// Sharp presets use the high-frequency motor, heavy ones the low; the notifications are several pulses,
// each unlike the one before, so none merges into its neighbour.
const Pattern kSelection{{0, 0, 0x3000, 20}};
const Pattern kLight{{0, 0, 0x5000, 30}};
const Pattern kMedium{{0, 0x5000, 0x7000, 40}};
const Pattern kHeavy{{0, 0xC000, 0x9000, 60}};
const Pattern kRigid{{0, 0x2000, 0xFFFF, 25}};
const Pattern kSoft{{0, 0x7000, 0, 50}};
const Pattern kSuccess{{0, 0x3000, 0x6000, 40}, {100, 0x6000, 0xA000, 60}};
const Pattern kWarning{{0, 0x8000, 0x4000, 60}, {120, 0x5000, 0x8000, 60}};
const Pattern kFailure{{0, 0xB000, 0x6000, 50}, {90, 0x7000, 0x9000, 50}, {180, 0xD000, 0x5000, 70}};

void Rumble(SDL_GameController* controller, const RumblePulse& pulse) {
    if (SDL_GameControllerGetAttached(controller)) SDL_GameControllerRumble(controller, pulse.low, pulse.high, pulse.durationMs);
}

Task<> PlayRest(std::shared_ptr<SDL_GameController> controller, Pattern rest) {
    int elapsed = 0;
    for (const RumblePulse& pulse : rest) {
        co_await Delay(std::chrono::milliseconds(pulse.atMs - elapsed), ClockKind::Real);
        elapsed = pulse.atMs;
        Rumble(controller.get(), pulse);
    }
}

}  // namespace

const std::vector<RumblePulse>& RumblePattern(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return kSelection;
        case HapticPreset::Success: return kSuccess;
        case HapticPreset::Warning: return kWarning;
        case HapticPreset::Failure: return kFailure;
        case HapticPreset::LightImpact: return kLight;
        case HapticPreset::MediumImpact: return kMedium;
        case HapticPreset::HeavyImpact: return kHeavy;
        case HapticPreset::RigidImpact: return kRigid;
        case HapticPreset::SoftImpact: return kSoft;
    }
    return kSelection;
}

std::shared_ptr<SDL_GameController> SdlHaptics::Controller() {
    if (_controller && SDL_GameControllerGetAttached(_controller.get())) return _controller;
    _controller.reset();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* opened = SDL_GameControllerOpen(i)) {
            _controller.reset(opened, SDL_GameControllerClose);
            break;
        }
    }
    return _controller;
}

void SdlHaptics::Play(HapticPreset preset) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    auto controller = Controller();
    if (!controller) return;
    const Pattern& pattern = RumblePattern(preset);
    Rumble(controller.get(), pattern.front());
    // The routine holds the controller, so a pattern finishes even if this service is replaced.
    if (pattern.size() > 1 && Runtime::HasCurrent())
        PlayRest(controller, Pattern(pattern.begin() + 1, pattern.end())).Forget("haptics");
}

}  // namespace engine::sdl
