#include <functional>
#include <stdexcept>
#include <utility>

#include "game/sound/SoundSet.h"
#include "game/sound/Synth.h"

namespace sound {
namespace {

// Noise through a low-pass whose cutoff follows `cutoff` over the clip, under `envelope`.
std::vector<float> FilteredNoise(float held, Adsr envelope, Sweep cutoff, std::uint32_t seed) {
    Tone t{Wave::Noise, {1, 1}, envelope, held, 1, 0, 0, seed};
    std::vector<float> out = Render(t);
    LowPass filter(cutoff.from);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % 32 == 0) filter.SetCutoff(cutoff.At(static_cast<float>(i) / static_cast<float>(out.size())));
        out[i] = filter.Process(out[i]);
    }
    return out;
}

std::vector<float> Drop() {
    std::vector<float> out = Render({Wave::Sine, {520, 170}, {0.002f, 0.11f, 0, 0.02f}, 0.11f, 1.0f});
    MixInto(out, Render({Wave::Triangle, {1400, 900}, {0.001f, 0.025f, 0, 0.01f}, 0.025f, 0.35f}), 0);
    MixInto(out, FilteredNoise(0.012f, {0.0005f, 0.012f, 0, 0.005f}, {3000, 800}, 7), 0, 0.5f);
    return out;
}

std::vector<float> ExpanderBooster() {
    std::vector<float> out = FilteredNoise(0.5f, {0.42f, 0.08f, 0.8f, 0.22f}, {250, 6000}, 11);
    MixInto(out, Render({Wave::Sine, {180, 900}, {0.3f, 0.2f, 0.6f, 0.2f}, 0.5f, 0.25f}), 0);
    return out;
}

std::vector<float> FanBooster() {
    std::vector<float> out = Render({Wave::Saw, {85, 130}, {0.05f, 0.1f, 0.8f, 0.25f}, 0.65f, 0.6f});
    MixInto(out, FilteredNoise(0.65f, {0.05f, 0.1f, 0.8f, 0.25f}, {900, 1600}, 23), 0, 0.9f);
    // The rotor chops the sound: a fast tremolo that speeds up a little, then a soft filter.
    Oscillator chop(Wave::Sine);
    LowPass filter(1800);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(out.size());
        out[i] = filter.Process(out[i] * (0.6f + 0.4f * chop.Next(18 + 10 * u)));
    }
    return out;
}

std::vector<float> Chime(float midi, float held, float gain) {
    const float hz = NoteHz(midi);
    std::vector<float> out = Render({Wave::Sine, {hz, hz}, {0.003f, 0.3f, 0.25f, 0.25f}, held, gain});
    MixInto(out, Render({Wave::Sine, {hz * 2, hz * 2}, {0.002f, 0.12f, 0, 0.05f}, held * 0.5f, gain * 0.3f}), 0);
    MixInto(out, Render({Wave::Sine, {hz * 3.01f, hz * 3.01f}, {0.001f, 0.05f, 0, 0.03f}, 0.05f, gain * 0.15f}), 0);
    return out;
}

std::vector<float> OneMissionEnd() {
    std::vector<float> out = Chime(84, 0.12f, 0.8f);  // C6
    MixInto(out, Chime(91, 0.25f, 1.0f), 0.09f);     // G6
    return out;
}

std::vector<float> AllMissionsEnd() {
    std::vector<float> out;
    const float notes[] = {72, 76, 79, 84, 88};  // C major, rising
    for (int i = 0; i < 5; ++i) {
        const float last = i == 4 ? 1.0f : 0.0f;
        MixInto(out, Chime(notes[i], 0.1f + 0.4f * last, 0.7f + 0.3f * last), 0.085f * static_cast<float>(i));
        const float hz = NoteHz(notes[i] - 12);
        MixInto(out, Render({Wave::Triangle, {hz, hz}, {0.005f, 0.15f, 0.2f, 0.15f}, 0.12f, 0.25f}),
                0.085f * static_cast<float>(i));
    }
    MixInto(out, Chime(96, 0.2f, 0.35f), 0.5f);  // a sparkle on top
    return out;
}

std::vector<float> Toggle() {
    std::vector<float> out = Render({Wave::Square, {1800, 1200}, {0.0005f, 0.012f, 0, 0.004f}, 0.012f, 0.35f});
    // Rounds off the square's edges: a click, not a buzz.
    LowPass soften(4500);
    for (float& s : out) s = soften.Process(s);
    MixInto(out, Render({Wave::Sine, {900, 700}, {0.001f, 0.03f, 0, 0.01f}, 0.03f, 0.8f}), 0);
    return out;
}

std::vector<float> Shuffle() {
    std::vector<float> out = FilteredNoise(0.45f, {0.15f, 0.1f, 0.6f, 0.15f}, {600, 3500}, 31);
    for (float& s : out) s *= 0.5f;
    // Ticks that speed up and rise: a wheel spinning up.
    float at = 0;
    for (int i = 0; i < 16; ++i) {
        const float hz = 700.0f + 60.0f * static_cast<float>(i);
        MixInto(out, Render({Wave::Triangle, {hz, hz * 0.8f}, {0.001f, 0.02f, 0, 0.01f}, 0.02f, 0.5f}), at);
        at += 0.05f - 0.0022f * static_cast<float>(i);
    }
    return out;
}

}  // namespace

std::vector<float> MakeEffect(const std::string& name) {
    static const std::pair<const char*, std::vector<float> (*)()> makers[] = {
        {"Drop", Drop},         {"Expander-Booster", ExpanderBooster}, {"Fan-Booster", FanBooster},
        {"One-Mission-End", OneMissionEnd}, {"All-Missions-End", AllMissionsEnd}, {"Toggle", Toggle},
        {"Shuffle", Shuffle},
    };
    for (const auto& [key, make] : makers) {
        if (name != key) continue;
        std::vector<float> out = make();
        FadeEdges(out, 0.002f);
        Normalize(out, 0.9f);
        return out;
    }
    throw std::out_of_range("no sound effect named \"" + name + "\"");
}

}  // namespace sound
