#pragma once
// The runtime's audio: the device, the listener (master) volume and the voices of every source. A voice
// keeps its own volume; the device always gets that volume times the listener volume, so a change of the
// listener volume reaches every playing sound, music included.
#include <map>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"

namespace engine {

// Clamps to [0, 1]; NaN becomes 0.
float ClampVolume(float volume);

class AudioSystem final : public Subsystem {
public:
    explicit AudioSystem(Runtime& runtime);
    void Shutdown() override;

    // Replaces the device; voices on the old one stop.
    void InstallDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *_device; }
    // The default recording device, or nullptr once another device has replaced it.
    RecordingAudioDevice* Recorder();

    float ListenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);

    // 0 when nothing started: no clip, an empty clip, a device without room, or after shutdown.
    VoiceId Start(const AudioClipPtr& clip, float volume, bool loop);
    void SetVolume(VoiceId voice, float volume);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    std::size_t VoiceCount() const { return _voices.size(); }

private:
    struct Voice {
        AudioClipPtr clip;  // kept alive while it plays
        float volume = 1;
    };
    void Update();
    float Effective(float volume) const { return ClampVolume(volume * _listenerVolume); }

    std::unique_ptr<AudioDevice> _device;
    std::map<VoiceId, Voice> _voices;
    VoiceId _nextVoice = 1;
    float _listenerVolume = 1;
    bool _shutDown = false;
};

}  // namespace engine
