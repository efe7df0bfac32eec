#pragma once
// Plays clips from a scene object: one main clip (Play, Stop, optionally looping) plus any number of
// overlapping one-shots. Disabling or removing the source silences everything it plays.
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
public:
    const AudioClipPtr& Clip() const { return _clip; }
    // A different clip stops the main clip; one-shots go on.
    void SetClip(AudioClipPtr clip);
    float Volume() const { return _volume; }
    // Clamped to [0, 1]; applies at once to everything this source is playing.
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { _loop = loop; }
    // Play the clip whenever the source becomes active and enabled.
    bool PlayOnWake() const { return _playOnWake; }
    void SetPlayOnWake(bool play) { _playOnWake = play; }

    // Starts the clip from its beginning, restarting it if it plays.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Whether the main clip is playing; one-shots do not count.
    bool IsPlaying() const;
    // Plays clip once at Volume() × volumeScale, over whatever already plays.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);


protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioSystem& System() const;
    bool CanPlay(const char* what) const;
    void PruneOneShots();

    AudioClipPtr _clip;
    float _volume = 1;
    bool _loop = false;
    bool _playOnWake = false;
    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
};

}  // namespace engine
