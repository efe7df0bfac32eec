#include "game/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kTableSize = 2048;

// Sine from a table: the music renders millions of samples, and std::sin would dominate start-up.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = std::sin(kTwoPi * static_cast<float>(i) / kTableSize);
        return t;
    }();
    return table;
}

float TableSine(float phase) {
    const auto& t = SineTable();
    const float x = phase * kTableSize;
    const int i = std::clamp(static_cast<int>(x), 0, kTableSize - 1);
    const float f = x - static_cast<float>(i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

}  // namespace

std::size_t SampleCount(float seconds) {
    return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * SampleRate)) : 0;
}

float NoteHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

float Oscillator::Next(float frequencyHz) {
    float out = 0;
    switch (_wave) {
        case Wave::Sine: out = TableSine(_phase); break;
        case Wave::Triangle: out = 1.0f - 4.0f * std::abs(_phase - 0.5f); break;
        case Wave::Square: out = _phase < 0.5f ? 1.0f : -1.0f; break;
        case Wave::Saw: out = 2.0f * _phase - 1.0f; break;
        case Wave::Noise:
            _noise ^= _noise << 13;
            _noise ^= _noise >> 17;
            _noise ^= _noise << 5;
            out = static_cast<float>(_noise) / 2147483648.0f - 1.0f;
            break;
    }
    _phase += std::clamp(frequencyHz, 0.0f, SampleRate * 0.5f) / SampleRate;
    _phase -= std::floor(_phase);
    return out;
}

float Adsr::At(float t, float held) const {
    if (t < 0) return 0;
    auto level = [this](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1.0f + (sustain - 1.0f) * (u / decay);
        return sustain;
    };
    if (t <= held) return level(t);
    const float releaseStart = level(held);
    const float r = t - held;
    if (r >= release) return 0;
    return releaseStart * (1.0f - r / release);
}

float Sweep::At(float u) const {
    u = std::clamp(u, 0.0f, 1.0f);
    if (exponential && from > 0 && to > 0) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

void LowPass::SetCutoff(float cutoffHz) {
    const float c = std::clamp(cutoffHz, 1.0f, SampleRate * 0.49f);
    _alpha = 1.0f - std::exp(-kTwoPi * c / SampleRate);
}

std::vector<float> Render(const Tone& tone) {
    const float length = tone.envelope.Length(tone.held);
    std::vector<float> out(SampleCount(length));
    Oscillator osc(tone.wave, tone.seed);
    Oscillator vibrato(Wave::Sine);
    const float invLength = length > 0 ? 1.0f / length : 0.0f;
    const bool steady = tone.pitch.from == tone.pitch.to;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        float hz = steady ? tone.pitch.from : tone.pitch.At(t * invLength);
        if (tone.vibratoDepth > 0) hz *= 1.0f + tone.vibratoDepth * vibrato.Next(tone.vibratoHz);
        out[i] = osc.Next(hz) * tone.envelope.At(t, tone.held) * tone.gain;
    }
    return out;
}

std::vector<float> RenderPartials(float hz, std::span<const Partial> partials, Adsr envelope, float held, float gain) {
    std::vector<float> out(SampleCount(envelope.Length(held)));
    for (const Partial& partial : partials) {
        const float step = std::clamp(hz * partial.ratio, 0.0f, SampleRate * 0.5f) / SampleRate;
        float phase = 0;
        for (float& s : out) {
            s += TableSine(phase) * partial.gain;
            phase += step;
            if (phase >= 1) phase -= 1;
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= envelope.At(static_cast<float>(i) / SampleRate, held) * gain;
    return out;
}

void MixInto(std::vector<float>& dst, std::span<const float> src, float at, float gain) {
    const std::size_t start = SampleCount(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void MixLooped(std::vector<float>& loop, std::span<const float> src, std::size_t start, float gain) {
    if (loop.empty()) return;
    std::size_t j = start % loop.size();
    for (float s : src) {
        loop[j] += s * gain;
        if (++j == loop.size()) j = 0;
    }
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void Normalize(std::vector<float>& samples, float peak) {
    const float current = Peak(samples);
    if (current <= 1e-9f) return;
    const float scale = peak / current;
    for (float& s : samples) s *= scale;
}

void FadeEdges(std::vector<float>& samples, float seconds) {
    const std::size_t n = std::min(SampleCount(seconds), samples.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

}  // namespace sound
