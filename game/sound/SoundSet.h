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
// All are mono at the device's 48 kHz, so playing them needs no resampling.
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

using GameClips = std::map<std::string, engine::AudioClipPtr>;

// The engine's clip of one sound, held as 16-bit samples; throws std::invalid_argument (naming it) for a
// malformed clip.
engine::AudioClipPtr ToAudioClip(const std::string& name, const PcmClip& clip);
// Every sound as an engine clip, by the names above. Each is handed over as soon as it is made and its
// floats are dropped, so no more than one sound is ever held as floats.
GameClips BuildGameClips();

// The pieces of BuildGameSounds, for the effects alone or the music alone.
std::vector<float> MakeEffect(const std::string& name);
std::vector<float> MakeMusic();

}  // namespace sound
