#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioSystem& AudioSource::System() const { return Object().GetRuntime().GetSubsystem<AudioSystem>(); }

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    if (_voice != 0) System().Stop(std::exchange(_voice, 0));
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = ClampVolume(volume);
    if (_voice == 0 && _oneShots.empty()) return;
    AudioSystem& system = System();
    system.SetVolume(_voice, _volume);
    PruneOneShots();
    for (const OneShot& s : _oneShots) system.SetVolume(s.voice, _volume * s.scale);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Error(std::string(what) + ": can not play a disabled audio source.", this);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("AudioSource.Play")) return;
    if (!_clip) {
        Log::Error("AudioSource.Play: the source has no clip.", this);
        return;
    }
    AudioSystem& system = System();
    if (_voice != 0) system.Stop(_voice);
    _voice = system.Start(_clip, _volume, _loop);
}

void AudioSource::Stop() {
    if (_voice == 0 && _oneShots.empty()) return;
    AudioSystem& system = System();
    system.Stop(std::exchange(_voice, 0));
    for (const OneShot& s : _oneShots) system.Stop(s.voice);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const { return _voice != 0 && System().IsPlaying(_voice); }

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!CanPlay("AudioSource.PlayOneShot")) return;
    if (!clip) {
        Log::Error("AudioSource.PlayOneShot was called without a clip.", this);
        return;
    }
    PruneOneShots();
    const float scale = ClampVolume(volumeScale);
    if (VoiceId v = System().Start(clip, _volume * scale, false)) _oneShots.push_back({v, scale});
}

void AudioSource::PruneOneShots() {
    if (_oneShots.empty()) return;
    AudioSystem& system = System();
    std::erase_if(_oneShots, [&](const OneShot& s) { return !system.IsPlaying(s.voice); });
}

void AudioSource::OnEnable() {
    if (_playOnWake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
