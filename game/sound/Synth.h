#pragma once
// Small building blocks for making sounds in code: oscillators, envelopes, pitch sweeps, a low-pass
// filter and buffer mixing. Everything is mono at SampleRate; times are in seconds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sound {

inline constexpr int SampleRate = 48000;  // the sound device's own rate

std::size_t SampleCount(float seconds);
float NoteHz(float midiNote);  // 69 is A4 = 440 Hz

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// A phase-accumulating oscillator, so the frequency may change from sample to sample without clicks.
class Oscillator {
public:
    explicit Oscillator(Wave wave, std::uint32_t seed = 1, float phase = 0) : _wave(wave), _phase(phase), _noise(seed | 1u) {}
    float Next(float frequencyHz);

private:
    Wave _wave;
    float _phase;  // 0..1
    std::uint32_t _noise;
};

// Attack, decay, sustain level and release; the note is held for `held` seconds, then released.
struct Adsr {
    float attack = 0.005f, decay = 0.1f, sustain = 0.0f, release = 0.05f;
    float At(float t, float held) const;
    float Length(float held) const { return held + release; }
    // Multiplies samples[i] by At(i / SampleRate, held), stage by stage rather than sample by sample.
    void Apply(std::span<float> samples, float held) const;
};

// A value moving from `from` to `to` over 0..1, exponentially (pitch) or linearly.
struct Sweep {
    float from, to;
    bool exponential = true;
    float At(float u) const;
};

// One-pole low-pass: gentle, cheap and stable for any cutoff.
class LowPass {
public:
    explicit LowPass(float cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(float cutoffHz);
    float Process(float x) { return _y += _alpha * (x - _y); }

private:
    float _alpha = 1, _y = 0;
};

// One voice: a wave at a sweeping pitch under an envelope, `held` seconds before its release.
struct Tone {
    Wave wave = Wave::Sine;
    Sweep pitch{440, 440};
    Adsr envelope;
    float held = 0.1f;
    float gain = 1;
    float vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
    std::uint32_t seed = 1;
};

std::vector<float> Render(const Tone& tone);

// A steady note made of sine partials under one envelope: one pass, which keeps long music cheap.
struct Partial {
    float ratio;  // of the note's frequency
    float gain;
};
std::vector<float> RenderPartials(float hz, std::span<const Partial> partials, Adsr envelope, float held, float gain);

// Adds src × gain into dst starting at `at` seconds, growing dst as needed.
void MixInto(std::vector<float>& dst, std::span<const float> src, float at, float gain = 1);
// As MixInto, but wrapping past the end to the start: a loop whose tails flow into its beginning.
void MixLooped(std::vector<float>& loop, std::span<const float> src, std::size_t start, float gain = 1);
// Scales so that the largest magnitude is `peak`; silence stays silent.
void Normalize(std::vector<float>& samples, float peak);
float Peak(std::span<const float> samples);
// Short fades at both ends so a clip never starts or stops on a jump.
void FadeEdges(std::vector<float>& samples, float seconds);

}  // namespace sound
