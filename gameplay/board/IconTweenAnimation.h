#pragma once
// A booster icon's idle animation: a gentle endless pulse, restarted from its beginning on demand.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class IconTweenAnimation final : public engine::Component {
public:
    float pulseScale = 1.08f;
    float halfPeriod = 0.6f;

    // Rewinds, rebuilds and plays the pulse.
    void Restart();
};
