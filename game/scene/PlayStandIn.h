#pragma once
// Until the level screens exist, this presses Play for the player: once the game scene is up, and again
// a moment after each win or loss, so the next level (or the retry) is built.
#include "engine/core/Component.h"

namespace game {

class PlayStandIn final : public engine::Component {
public:
    float firstDelay = 0.5f;
    float nextDelay = 2.0f;

protected:
    void OnFirstFrame() override;

private:
    engine::Task<> Run(engine::CancellationToken token);
};

}  // namespace game
