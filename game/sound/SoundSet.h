#pragma once
// Every sound the game plays, synthesized at start-up, by name:
//   "Drop"              a soft wooden pop: an egg or the gold egg tapped
//   "Expander-Booster"  a rising whoosh: rockets and the colour ball (a TNT has no sound of its own)
//   "Fan-Booster"       a whirring buzz: the helicopter
//   "One-Mission-End"   a short bright two-note chime: one goal done
//   "All-Missions-End"  a happy arpeggio: every goal done
//   "Toggle"            a switch click: the settings sheet
//   "Shuffle"           a spinning shuffle: the shuffle icon
//   "Music"             calm background music that loops seamlessly
// All are mono at 44.1 kHz.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/sound/PcmClip.h"

namespace sound {

struct SoundSet {
    std::map<std::string, PcmClip> clips;

    // Throws std::out_of_range naming the clip when there is none of that name.
    const PcmClip& Get(const std::string& name) const;
};

// The names above, in that order.
const std::vector<std::string>& SoundNames();

SoundSet BuildGameSounds();

// The engine's clip of one sound; throws std::invalid_argument (naming it) for a malformed clip.
engine::AudioClipPtr ToAudioClip(const std::string& name, const PcmClip& clip);
// Every sound of the set as an engine clip, by the same names.
std::map<std::string, engine::AudioClipPtr> ToAudioClips(const SoundSet& sounds);

// The pieces of BuildGameSounds, for the effects alone or the music alone.
std::vector<float> MakeEffect(const std::string& name);
std::vector<float> MakeMusic();

}  // namespace sound
