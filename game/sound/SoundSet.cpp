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

namespace {
PcmClip MakeSound(const std::string& name) {
    return PcmClip{SampleRate, 1, name == "Music" ? MakeMusic() : MakeEffect(name)};
}
}  // namespace

SoundSet BuildGameSounds() {
    SoundSet set;
    for (const std::string& name : SoundNames()) set.clips[name] = MakeSound(name);
    return set;
}

engine::AudioClipPtr ToAudioClip(const std::string& name, const PcmClip& clip) {
    return engine::AudioClip::FromFloatAsInt16(name, clip.channels, clip.sampleRate, clip.samples);
}

GameClips BuildGameClips() {
    GameClips clips;
    for (const std::string& name : SoundNames()) clips[name] = ToAudioClip(name, MakeSound(name));
    return clips;
}

}  // namespace sound
