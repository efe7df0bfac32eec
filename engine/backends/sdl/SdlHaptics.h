#pragma once
// The desktop haptics: each preset rumbles an attached game controller with a short pattern; without a
// controller it does nothing. Later pulses of a pattern wait on the real-time clock.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/services/Services.h"

namespace engine::sdl {

struct RumblePulse {
    int atMs;  // from the start of the pattern
    Uint16 low, high;  // motor strengths
    Uint32 durationMs;
};

const std::vector<RumblePulse>& RumblePattern(HapticPreset preset);

class SdlHaptics final : public HapticsService {
public:
    void Play(HapticPreset preset) override;

private:
    // The first attached game controller, opened on demand and dropped when it is detached.
    std::shared_ptr<SDL_GameController> Controller();

    std::shared_ptr<SDL_GameController> _controller;
};

}  // namespace engine::sdl
