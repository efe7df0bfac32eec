#pragma once
// What the game would have played, read from the headless recording device: each voice started, by
// its clip's name and its starting volume (listener × source × one-shot scale).
#include <ostream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/audio/AudioSystem.h"

namespace audio_test {

// The volumes of the two effect sources the scene builds.
constexpr float kEffectVolume = 1.0f, kBoosterVolume = 0.5f;

struct Heard {
    std::string clip;
    float volume;
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h) { return out << h.clip << " at " << h.volume; }

class Ears {
public:
    explicit Ears(testing_support::GameHarness& game)
        : _started(game.Runtime().GetSubsystem<engine::AudioSystem>().Recorder()->Started()) {}

    // Every voice started since the last call.
    std::vector<Heard> SinceLast() {
        std::vector<Heard> heard;
        for (; _seen < _started.size(); ++_seen) heard.push_back({_started[_seen].clip->Name(), _started[_seen].volume});
        return heard;
    }
    // The same, keeping only the clips named.
    std::vector<Heard> SinceLast(const std::vector<std::string>& names) {
        std::vector<Heard> heard = SinceLast();
        std::erase_if(heard, [&](const Heard& h) { return std::find(names.begin(), names.end(), h.clip) == names.end(); });
        return heard;
    }

private:
    const std::vector<engine::RecordingAudioDevice::Voice>& _started;
    std::size_t _seen = 0;
};

}  // namespace audio_test
