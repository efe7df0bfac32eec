#include "game/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace {

constexpr int SampleRate = 48000;
constexpr float ChimeVolume = 0.6f;
constexpr double ChimeSeconds = 0.35;
// A pentatonic scale, so any run of taps sounds pleasant.
constexpr float ChimeFrequencies[] = {523.25f, 587.33f, 659.25f, 783.99f, 880.00f};

const engine::Color Background{0.16f, 0.42f, 0.45f, 1};
const engine::Rgba8 EggColours[] = {{250, 244, 230, 255}, {255, 214, 102, 255}, {255, 150, 90, 255},
                                    {120, 200, 120, 255}, {110, 160, 240, 255}};
constexpr int EggPixels = 128;
constexpr float EggPixelsPerUnit = 140;
constexpr float EggSpacing = 1.05f;
constexpr float BobHeight = 0.08f;
constexpr float BobHertz = 0.5f;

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

// An egg outline, wider below than above, with a soft edge.
engine::SpritePtr Egg(engine::Rgba8 colour) {
    auto image = engine::Image::Create(EggPixels, EggPixels);
    for (int y = 0; y < EggPixels; ++y)
        for (int x = 0; x < EggPixels; ++x) {
            const float u = (x + 0.5f) / EggPixels * 2 - 1, v = (y + 0.5f) / EggPixels * 2 - 1;  // v down
            const float halfWidth = 0.72f + 0.1f * v;
            const float f = std::sqrt(u * u / (halfWidth * halfWidth) + v * v);
            const float coverage = std::clamp((1 - f) * EggPixels / 2, 0.f, 1.f);
            image->SetPixel(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(coverage * 255)});
        }
    return engine::Sprite::Create(image, EggPixelsPerUnit);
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

// Bobs its object gently, so a running window is plainly alive.
class DemoBob final : public engine::Component {
public:
    float phase = 0;

protected:
    void OnWake() override { _rest = Transform().LocalPosition(); }
    void OnFrame() override {
        const double t = engine::Time::Now() * BobHertz * 2 * std::numbers::pi + phase;
        Transform().SetLocalPosition(_rest + engine::Vector3(0, BobHeight * static_cast<float>(std::sin(t)), 0));
    }

private:
    engine::Vector3 _rest;
};

void AddLabel(engine::SceneObject& canvas, const char* text, float size, float top, float height) {
    auto& label = engine::CreateObject(text, &canvas).AddComponent<engine::ui::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.Rect().SetAnchors({0, 1}, {1, 1});
    label.Rect().SetPivot({0.5f, 1});
    label.Rect().SetSizeDelta({0, height});
    label.Rect().SetAnchoredPosition({0, -top});
}

void BuildDemoScene() {
    auto& camera = engine::CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.Transform().SetPosition({0, 0, -10});
    camera.SetBackgroundColor(Background);

    auto& panel = engine::CreateObject("Panel");
    panel.AddComponent<engine::SpriteRenderer>().SetSprite(
        engine::Sprite::Create(engine::Image::Create(1, 1, {255, 255, 255, 255}), 1));
    panel.GetComponent<engine::SpriteRenderer>()->SetColor({1, 1, 1, 0.18f});
    panel.GetTransform().SetPosition({0, 0, 1});
    panel.GetTransform().SetLocalScale({5.3f, 1.6f, 1});

    const int count = static_cast<int>(std::size(EggColours));
    for (int i = 0; i < count; ++i) {
        auto& egg = engine::CreateObject("Egg " + std::to_string(i + 1));
        egg.AddComponent<engine::SpriteRenderer>().SetSprite(Egg(EggColours[i]));
        egg.GetTransform().SetPosition({(i - (count - 1) / 2.f) * EggSpacing, 0, 0});
        egg.AddComponent<DemoBob>().phase = static_cast<float>(i) * 0.7f;
    }

    auto& canvas = engine::CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    AddLabel(canvas, "Egg Merge", 120, 220, 200);
    AddLabel(canvas, "Tap for a chime, M to mute", 48, 1560, 120);

    auto& sound = engine::CreateObject("Sound");
    sound.AddComponent<engine::AudioSource>().SetVolume(ChimeVolume);
    sound.AddComponent<DemoChimes>();
}

}  // namespace

void RegisterDemoScene(engine::Runtime& runtime, int index) { runtime.RegisterBuildScene(index, "Demo", BuildDemoScene); }
