#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/sound/SoundSet.h"
#include "game/sound/Synth.h"

namespace sound {
namespace {

// 8 bars of 4/4 at 84 beats a minute: 1,097,144 samples, about 22.9 s.
constexpr int kBars = 8;
constexpr double kBeatSeconds = 60.0 / 84.0;
constexpr std::size_t kBarSamples = static_cast<std::size_t>(4 * kBeatSeconds * SampleRate + 0.5);
constexpr std::size_t kLoopSamples = kBarSamples * kBars;
constexpr float kEighth = static_cast<float>(kBeatSeconds / 2);

struct Chord {
    float bass;
    std::array<float, 3> pad;
    std::vector<float> melodyTones;  // chord tones inside the pentatonic scale
};

// C, A minor, F, G, twice: the F and G bars borrow only their pentatonic notes for the tune.
const std::array<Chord, 4>& Chords() {
    static const std::array<Chord, 4> chords = {{
        {36, {60, 64, 67}, {67, 72, 76, 79, 84}},
        {33, {57, 60, 64}, {69, 72, 76, 81}},
        {29, {57, 60, 65}, {69, 72, 81, 84}},
        {31, {55, 59, 62}, {67, 74, 79}},
    }};
    return chords;
}

struct Note {
    int onset;   // in eighths from the bar start
    int length;  // in eighths
};

const std::vector<Note>& Rhythm(int bar) {
    static const std::vector<Note> patterns[] = {
        {{0, 2}, {2, 1}, {3, 1}, {4, 3}},
        {{0, 3}, {3, 1}, {4, 2}, {6, 2}},
        {{0, 1}, {1, 1}, {2, 2}, {4, 4}},
        {{0, 4}, {4, 2}, {6, 2}},
        {{0, 2}, {2, 2}, {4, 4}},
    };
    static const int order[kBars] = {0, 1, 2, 3, 0, 2, 1, 4};
    return patterns[order[bar]];
}

const std::vector<float> kScale = {67, 69, 72, 74, 76, 79, 81, 84};  // C major pentatonic, G4 to C6

float Nearest(const std::vector<float>& tones, float target) {
    float best = tones.front();
    for (float t : tones)
        if (std::abs(t - target) < std::abs(best - target)) best = t;
    return best;
}

// A fixed little random walk over the scale; bars start on a tone of their chord.
std::vector<float> Melody() {
    std::vector<float> notes;
    std::uint32_t state = 12345;
    int index = 4;
    for (int bar = 0; bar < kBars; ++bar) {
        for (std::size_t n = 0; n < Rhythm(bar).size(); ++n) {
            state = state * 1664525u + 1013904223u;
            index = std::clamp(index + static_cast<int>((state >> 24) % 5) - 2, 0, static_cast<int>(kScale.size()) - 1);
            float note = kScale[static_cast<std::size_t>(index)];
            if (n == 0) note = Nearest(Chords()[bar % 4].melodyTones, note);
            notes.push_back(note);
        }
    }
    return notes;
}

std::vector<float> Pad(const Chord& chord) {
    static const Partial padPartials[] = {{1, 1}, {2.003f, 0.2f}};
    static const Partial bassPartials[] = {{1, 1}, {2, 0.35f}};
    const float held = static_cast<float>(kBarSamples) / SampleRate - 0.2f;
    std::vector<float> out = RenderPartials(NoteHz(chord.bass), bassPartials, {0.06f, 0.6f, 0.55f, 0.7f}, held, 0.4f);
    for (float tone : chord.pad)
        MixInto(out, RenderPartials(NoteHz(tone), padPartials, {0.9f, 0.6f, 0.7f, 1.1f}, held, 0.13f), 0);
    return out;
}

// Each note of the tune goes straight into the loop with two soft echoes, taken around the loop so
// they ring on across its seam; no tune-long buffer is held beside the loop.
void AddTune(std::vector<float>& loop) {
    static const Partial voice[] = {{1, 1}, {2, 0.22f}};
    static const float echoGains[] = {1, 0.3f, 0.12f};
    const std::size_t delay = SampleCount(kEighth * 1.5f);
    const std::vector<float> notes = Melody();
    std::size_t next = 0;
    for (int bar = 0; bar < kBars; ++bar)
        for (const Note& n : Rhythm(bar)) {
            const float held = kEighth * static_cast<float>(n.length) * 0.85f;
            const std::vector<float> sound =
                RenderPartials(NoteHz(notes[next++]), voice, {0.015f, 0.25f, 0.5f, 0.45f}, held, 0.32f);
            const std::size_t at = kBarSamples * bar + SampleCount(kEighth * static_cast<float>(n.onset));
            for (std::size_t echo = 0; echo < std::size(echoGains); ++echo)
                MixLooped(loop, sound, at + echo * delay, echoGains[echo]);
        }
}

}  // namespace

std::vector<float> MakeMusic() {
    std::vector<float> loop(kLoopSamples, 0.0f);
    // A chord's pad is made once, laid into every bar of that chord, and dropped before the next.
    for (std::size_t chord = 0; chord < Chords().size(); ++chord) {
        const std::vector<float> pad = Pad(Chords()[chord]);
        for (std::size_t bar = chord; bar < static_cast<std::size_t>(kBars); bar += Chords().size())
            MixLooped(loop, pad, kBarSamples * bar);
    }
    AddTune(loop);
    Normalize(loop, 0.7f);
    return loop;
}

}  // namespace sound
