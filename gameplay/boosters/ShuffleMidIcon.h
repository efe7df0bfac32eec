#pragma once
// The icon that pops up in the middle of the screen and spins while the board is shuffled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
// The icon holds the sound it plays while it spins.
#include "presentation/audio/SoundBase.h"

class ShuffleMidIcon final : public engine::Component {
public:
    float scaleTime = 0.5f;
    SoundDataPtr soundData;
    // Degrees per second, drawn once per spin.
    engine::Vector2 rotateSpeed{150, 300};
    // Seconds, drawn once per spin.
    engine::Vector2 rotateTime{0.5f, 1};

    void Open();
    void Close();
    engine::Task<> Rotate();
};
