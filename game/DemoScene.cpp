#include "game/DemoScene.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr int SampleRate = 48000;
constexpr float ChimeVolume = 0.6f;
constexpr double ChimeSeconds = 0.35;
// A pentatonic scale, so any run of taps sounds pleasant.
constexpr float ChimeFrequencies[] = {523.25f, 587.33f, 659.25f, 783.99f, 880.00f};

engine::AudioClipPtr Chime(float frequency) {
    const auto frames = static_cast<std::size_t>(ChimeSeconds * SampleRate);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float envelope = std::exp(-9.f * t) * std::min(1.f, t * 400.f);
        const float phase = 2.f * std::numbers::pi_v<float> * frequency * t;
        samples[i] = 0.5f * envelope * (std::sin(phase) + 0.3f * std::sin(2.f * phase));
    }
    return engine::AudioClip::FromFloat("Chime", 1, SampleRate, std::move(samples));
}

class DemoChimes final : public engine::Component {
protected:
    void OnWake() override {
        _source = Object().GetComponent<engine::AudioSource>();
        for (float f : ChimeFrequencies) _chimes.push_back(Chime(f));
    }
    void OnFrame() override {
        if (engine::Input::GetPointerDown() && _source) {
            const int pick = engine::Random::Range(0, static_cast<int>(_chimes.size()));
            _source->PlayOneShot(engine::At(_chimes, pick, "chime"));
        }
        if (engine::Input::GetKeyDown(engine::Key::M))
            engine::AudioListener::SetVolume(engine::AudioListener::Volume() > 0 ? 0.f : 1.f);
    }

private:
    engine::Ref<engine::AudioSource> _source;
    std::vector<engine::AudioClipPtr> _chimes;
};

void BuildDemoScene() {
    auto& sound = engine::CreateObject("Sound");
    sound.AddComponent<engine::AudioSource>().SetVolume(ChimeVolume);
    sound.AddComponent<DemoChimes>();
}

}  // namespace

void RegisterDemoScene(engine::Runtime& runtime, int index) { runtime.RegisterBuildScene(index, "Demo", BuildDemoScene); }
