#pragma once
// Fades the background music in after the game scene opens.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/LookupSingleton.h"

class MusicBase final : public LookupSingleton<MusicBase> {
public:
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr clip;
    float targetVolume = 0.5f;

    // Silent for delay seconds of real time, then rises to targetVolume over time seconds of game time.
    void Play(float time, float delay);

protected:
    void OnFirstFrame() override;

private:
    engine::Task<> FadeIn(float time, float delay);
};
