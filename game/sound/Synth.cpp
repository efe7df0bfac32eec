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

void Adsr::Apply(std::span<float> samples, float held) const {
    const std::size_t n = samples.size();
    auto time = [](std::size_t i) { return static_cast<float>(i) / SampleRate; };
    // The first sample for which `after` holds, found near the estimate with At's own comparisons, so
    // that a jump (no release) falls on exactly the same sample as in At.
    auto first = [&](float estimate, auto after) {
        std::size_t i = std::min(n, static_cast<std::size_t>(std::max(0.0f, estimate * SampleRate)));
        while (i > 0 && after(time(i - 1))) --i;
        while (i < n && !after(time(i))) ++i;
        return i;
    };
    // Each stage is a straight ramp from its level at its first sample; At gives those levels exactly.
    auto ramp = [&](std::size_t from, std::size_t to, float startT, float endT) {
        if (to <= from) return;
        const float a = At(time(from), held);
        const float slope = endT > startT ? (At(endT, held) - At(startT, held)) / ((endT - startT) * SampleRate) : 0.0f;
        float* stage = samples.data() + from;
        const int count = static_cast<int>(to - from);
        for (int j = 0; j < count; ++j) stage[j] *= a + slope * static_cast<float>(j);
    };
    const float attackEnd = std::min(attack, held);
    const float decayEnd = std::min(attack + decay, held);
    const std::size_t iA = first(attackEnd, [&](float t) { return t >= attackEnd; });
    const std::size_t iD = std::max(iA, first(decayEnd, [&](float t) { return t >= decayEnd; }));
    const std::size_t iH = std::max(iD, first(held, [&](float t) { return t > held; }));
    const std::size_t iR = std::max(iH, first(held + release, [&](float t) { return t - held >= release; }));
    ramp(0, iA, 0, attackEnd);
    ramp(iA, iD, attackEnd, decayEnd);
    ramp(iD, iH, decayEnd, held);
    ramp(iH, iR, held, held + release);
    for (std::size_t i = iR; i < n; ++i) samples[i] = 0;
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
    // The sweep advances by a constant ratio (or step) a sample, which is what At traces.
    const float steps = static_cast<float>(std::max<std::size_t>(out.size(), 1));
    const bool exponential = tone.pitch.exponential && tone.pitch.from > 0 && tone.pitch.to > 0;
    const float ratio = exponential ? std::pow(tone.pitch.to / tone.pitch.from, 1.0f / steps) : 1.0f;
    const float step = exponential ? 0.0f : (tone.pitch.to - tone.pitch.from) / steps;
    float hz = tone.pitch.from;
    for (float& sample : out) {
        const float wobble = tone.vibratoDepth > 0 ? 1.0f + tone.vibratoDepth * vibrato.Next(tone.vibratoHz) : 1.0f;
        sample = osc.Next(hz * wobble) * tone.gain;
        hz = exponential ? hz * ratio : hz + step;
    }
    tone.envelope.Apply(out, tone.held);
    return out;
}

// Adds gain × sin(w × i) to every sample. Eight phasors, each a sample apart, turn by 8w together: the
// lanes are independent, so the loop vectorises; every block restarts them from the exact angle.
void AddSine(std::span<float> out, double w, float gain) {
    constexpr int kLanes = 8;
    constexpr std::size_t kBlock = 2048;
    const float cw = static_cast<float>(std::cos(w * kLanes)), sw = static_cast<float>(std::sin(w * kLanes));
    for (std::size_t base = 0; base < out.size(); base += kBlock) {
        float c[kLanes], s[kLanes];
        for (int k = 0; k < kLanes; ++k) {
            const double angle = std::fmod(w * static_cast<double>(base + k), 2.0 * std::numbers::pi);
            c[k] = static_cast<float>(std::cos(angle));
            s[k] = static_cast<float>(std::sin(angle));
        }
        const std::size_t end = std::min(base + kBlock, out.size());
        std::size_t i = base;
        float* samples = out.data();
        for (; i + kLanes <= end; i += kLanes) {
            float nc[kLanes], ns[kLanes];
            for (int k = 0; k < kLanes; ++k) samples[i + k] += s[k] * gain;
            for (int k = 0; k < kLanes; ++k) {
                nc[k] = c[k] * cw - s[k] * sw;
                ns[k] = c[k] * sw + s[k] * cw;
            }
            for (int k = 0; k < kLanes; ++k) c[k] = nc[k], s[k] = ns[k];
        }
        for (int k = 0; i < end; ++i, ++k) out[i] += s[k] * gain;
    }
}

std::vector<float> RenderPartials(float hz, std::span<const Partial> partials, Adsr envelope, float held, float gain) {
    std::vector<float> out(SampleCount(envelope.Length(held)));
    for (const Partial& partial : partials) {
        const double w = kTwoPi * std::clamp(hz * partial.ratio, 0.0f, SampleRate * 0.5f) / SampleRate;
        AddSine(out, w, partial.gain * gain);
    }
    envelope.Apply(out, held);
    return out;
}

void MixInto(std::vector<float>& dst, std::span<const float> src, float at, float gain) {
    const std::size_t start = SampleCount(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void MixLooped(std::vector<float>& loop, std::span<const float> src, std::size_t start, float gain) {
    const std::size_t n = loop.size();
    if (n == 0) return;
    std::size_t j = start % n;
    std::size_t i = 0;
    while (i < src.size()) {
        const std::size_t run = std::min(src.size() - i, n - j);
        for (std::size_t k = 0; k < run; ++k) loop[j + k] += src[i + k] * gain;
        i += run;
        j = 0;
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
