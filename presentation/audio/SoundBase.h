#pragma once
// Plays the game's short effects by name on one source, and booster effects on a second, quieter
// source at most once per second.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/LookupSingleton.h"

struct SoundData {
    std::string soundName;
    engine::AudioClipPtr soundClip;
    float volume = 1;  // not applied by the players
};
using SoundDataPtr = std::shared_ptr<const SoundData>;

class SoundBase final : public LookupSingleton<SoundBase> {
public:
    std::vector<SoundDataPtr> _soundDataArray;
    std::vector<SoundDataPtr> boosterData;
    engine::Ref<engine::AudioSource> boosterSource;
    engine::Ref<engine::AudioSource> popupOpen, popupClose;  // editor slots that nothing plays on

    // The general list first, then the booster list; names compare exactly.
    SoundDataPtr GetSoundData(const std::string& name) const;
    // Nothing while the sound switch is off.
    void PlayOneShot(const SoundDataPtr& sound);
    void PlayOneShot(const std::string& name);
    // Dropped, not queued, while the switch is off or another booster sound started less than 1 s ago.
    void PlayOneShotBooster(const std::string& name);

    // Every effect started, by name, for the simulator's trace and for tests.
    const std::vector<std::string>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

protected:
    void OnWake() override;

private:
    engine::Task<> BoosterTimer();

    engine::Ref<engine::AudioSource> _audioSource;
    bool _isBoosterPlay = false;
    std::vector<std::string> _played;
};
