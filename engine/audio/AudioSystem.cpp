#include "engine/audio/AudioSystem.h"

#include <cmath>

namespace engine {

float ClampVolume(float volume) {
    if (std::isnan(volume) || volume <= 0) return 0;
    return volume >= 1 ? 1 : volume;
}

AudioSystem::AudioSystem(Runtime& runtime)
    : _device(std::make_unique<RecordingAudioDevice>(runtime.GetClock())) {
    runtime.AddPhaseHook(FramePhase::Tweens, [this] { Update(); });
}

void AudioSystem::Shutdown() {
    for (const auto& [id, voice] : _voices) _device->Stop(id);
    _voices.clear();
    _shutDown = true;
}

void AudioSystem::InstallDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    for (const auto& [id, voice] : _voices) _device->Stop(id);
    _voices.clear();
    _device = std::move(device);
}

RecordingAudioDevice* AudioSystem::Recorder() { return dynamic_cast<RecordingAudioDevice*>(_device.get()); }

void AudioSystem::SetListenerVolume(float volume) {
    _listenerVolume = ClampVolume(volume);
    for (const auto& [id, voice] : _voices) _device->SetVolume(id, Effective(voice.volume));
}

VoiceId AudioSystem::Start(const AudioClipPtr& clip, float volume, bool loop) {
    if (_shutDown || !clip || clip->FrameCount() == 0) return 0;
    const VoiceId id = _nextVoice++;
    volume = ClampVolume(volume);
    if (!_device->Start(id, clip, Effective(volume), loop)) return 0;
    _voices[id] = Voice{clip, volume};
    return id;
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.volume = ClampVolume(volume);
    _device->SetVolume(voice, Effective(it->second.volume));
}

void AudioSystem::Stop(VoiceId voice) {
    if (_voices.erase(voice) > 0) _device->Stop(voice);
}

bool AudioSystem::IsPlaying(VoiceId voice) const { return _voices.count(voice) > 0 && _device->IsPlaying(voice); }

void AudioSystem::Update() {
    _device->Update();
    std::erase_if(_voices, [this](const auto& entry) { return !_device->IsPlaying(entry.first); });
}

}  // namespace engine
