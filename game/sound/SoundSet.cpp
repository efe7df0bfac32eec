#include "game/sound/SoundSet.h"

#include <stdexcept>

#include "game/sound/Synth.h"

namespace sound {

const PcmClip& SoundSet::Get(const std::string& name) const {
    const auto it = clips.find(name);
    if (it == clips.end()) throw std::out_of_range("no sound named \"" + name + "\" in the game sounds");
    return it->second;
}

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = {"Drop",   "Expander-Booster", "Fan-Booster", "One-Mission-End",
                                                   "All-Missions-End", "Toggle", "Shuffle", "Music"};
    return names;
}

SoundSet BuildGameSounds() {
    SoundSet set;
    for (const std::string& name : SoundNames()) {
        std::vector<float> samples = name == "Music" ? MakeMusic() : MakeEffect(name);
        set.clips[name] = PcmClip{SampleRate, 1, std::move(samples)};
    }
    return set;
}

engine::AudioClipPtr ToAudioClip(const std::string& name, const PcmClip& clip) {
    return engine::AudioClip::FromFloat(name, clip.channels, clip.sampleRate, clip.samples);
}

std::map<std::string, engine::AudioClipPtr> ToAudioClips(const SoundSet& sounds) {
    std::map<std::string, engine::AudioClipPtr> clips;
    for (const auto& [name, clip] : sounds.clips) clips[name] = ToAudioClip(name, clip);
    return clips;
}

}  // namespace sound
