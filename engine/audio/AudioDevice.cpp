#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace engine {

bool RecordingAudioDevice::Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return false;
    Voice v{voice, clip, volume, loop, _clock.Now(ClockKind::Real)};
    _started.push_back(v);
    _live.push_back(std::move(v));
    return true;
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    std::erase_if(_live, [voice](const Voice& v) { return v.id == voice; });
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : _live)
        if (v.id == voice) v.volume = volume;
}

bool RecordingAudioDevice::Ended(const Voice& v) const {
    // The tolerance absorbs the rounding of a clock summed from fixed steps.
    return !v.loop && _clock.Now(ClockKind::Real) - v.startedAt >= v.clip->Length() - 1e-9;
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    return std::any_of(_live.begin(), _live.end(), [&](const Voice& v) { return v.id == voice && !Ended(v); });
}

void RecordingAudioDevice::Update() {
    std::erase_if(_live, [this](const Voice& v) { return Ended(v); });
}

std::vector<RecordingAudioDevice::Voice> RecordingAudioDevice::Playing() const {
    std::vector<Voice> out;
    for (const Voice& v : _live)
        if (!Ended(v)) out.push_back(v);
    return out;
}

int RecordingAudioDevice::PlayingCount(std::string_view clipName) const {
    int n = 0;
    for (const Voice& v : Playing()) n += v.clip->Name() == clipName ? 1 : 0;
    return n;
}

float RecordingAudioDevice::AudibleVolume(std::string_view clipName) const {
    float loudest = 0;
    for (const Voice& v : Playing())
        if (v.clip->Name() == clipName) loudest = std::max(loudest, v.volume);
    return loudest;
}

}  // namespace engine
