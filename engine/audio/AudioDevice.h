#pragma once
// What the audio system needs of a sound device: start, stop and re-volume voices. Volumes given here are
// effective ones (listener × source × one-shot scale), already in [0, 1]. The headless runtime uses the
// recording device, which plays nothing and shows what would be heard.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

// One playing sound; 0 is never a voice.
using VoiceId = std::uint64_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // False when the voice could not start (no free channel, a clip the device cannot take).
    virtual bool Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // False once the voice has ended, been stopped or lost its channel.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once a frame, for housekeeping.
    virtual void Update() {}
};

// Plays nothing; keeps every start and the voices that would be heard now. A voice ends in the first
// frame whose real time has reached its start plus the clip's length; a looping voice never ends.
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        float volume = 0;
        bool loop = false;
        double startedAt = 0;  // real time
    };

    explicit RecordingAudioDevice(const Clock& clock) : _clock(clock) {}

    bool Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update() override;

    // Every voice started so far, in order, with the volume it started at.
    const std::vector<Voice>& Started() const { return _started; }
    // The voices playing now, oldest first, with their current volumes.
    std::vector<Voice> Playing() const;
    int PlayingCount(std::string_view clipName) const;
    // The loudest current volume among the playing voices of that clip; 0 when none plays.
    float AudibleVolume(std::string_view clipName) const;

private:
    bool Ended(const Voice& v) const;

    const Clock& _clock;
    std::vector<Voice> _started;
    std::vector<Voice> _live;
};

}  // namespace engine
