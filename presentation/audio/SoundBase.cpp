#include "presentation/audio/SoundBase.h"

#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/tasks/Awaitables.h"
#include "framework/save/SaveController.h"

using namespace std::chrono_literals;

void SoundBase::OnWake() {
    _audioSource = engine::Ref<engine::AudioSource>(Object().GetComponent<engine::AudioSource>());
    SoundBase* first = engine::FindFirst<SoundBase>(true);
    if (first && first != this) {
        engine::Destroy(Object());
        return;
    }
    engine::KeepAcrossLoads(Object());
}

SoundDataPtr SoundBase::GetSoundData(const std::string& name) const {
    for (const auto* list : {&_soundDataArray, &boosterData})
        for (const auto& s : *list)
            if (s && s->soundName == name) return s;
    return nullptr;
}

void SoundBase::PlayOneShot(const SoundDataPtr& sound) {
    if (!sound || !_audioSource || !Kelo::SaveController::Sound()) return;
    _played.push_back(sound->soundName);
    if (sound->soundClip) _audioSource->PlayOneShot(sound->soundClip);
}

void SoundBase::PlayOneShot(const std::string& name) { PlayOneShot(GetSoundData(name)); }

void SoundBase::PlayOneShotBooster(const std::string& name) {
    if (!_audioSource || !Kelo::SaveController::Sound() || _isBoosterPlay) return;
    BoosterTimer().Forget(*this);
    if (!boosterSource) return;
    const SoundDataPtr sound = GetSoundData(name);
    if (!sound) return;
    _played.push_back(sound->soundName);
    boosterSource->SetVolume(0.5f);
    if (sound->soundClip) boosterSource->PlayOneShot(sound->soundClip);
}

engine::Task<> SoundBase::BoosterTimer() {
    engine::Ref<SoundBase> self(*this);
    _isBoosterPlay = true;
    co_await engine::Delay(1000ms);
    if (self) self->_isBoosterPlay = false;
}
