#include <gtest/gtest.h>

#include <cmath>

#include "game/sound/Synth.h"

using namespace sound;

namespace {

int ZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += v * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

std::vector<float> Steady(Wave wave, float hz, float seconds) {
    Oscillator osc(wave);
    std::vector<float> out(SampleCount(seconds));
    for (float& s : out) s = osc.Next(hz);
    return out;
}

class OscillatorPitch : public testing::TestWithParam<Wave> {};

TEST_P(OscillatorPitch, CrossesZeroTwicePerCycle) {
    const std::vector<float> tone = Steady(GetParam(), 441, 1.0f);
    EXPECT_NEAR(ZeroCrossings(tone), 882, 3);
    EXPECT_LE(Peak(tone), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorPitch, testing::Values(Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw));

TEST(Oscillator, NoiseIsFullBandAndBounded) {
    const std::vector<float> noise = Steady(Wave::Noise, 0, 0.5f);
    EXPECT_GT(ZeroCrossings(noise), 5000);
    EXPECT_LE(Peak(noise), 1.0f);
    EXPECT_GT(Rms(noise), 0.4);
}

struct EnvelopeCase {
    Adsr envelope;
    float held;
};

class EnvelopeStages : public testing::TestWithParam<EnvelopeCase> {};

// Apply is the fast path the clips use; it must trace the reference curve.
TEST_P(EnvelopeStages, ApplyFollowsAt) {
    const auto [envelope, held] = GetParam();
    std::vector<float> ones(SampleCount(envelope.Length(held)) + 50, 1.0f);
    envelope.Apply(ones, held);
    for (std::size_t i = 0; i < ones.size(); ++i)
        ASSERT_NEAR(ones[i], envelope.At(static_cast<float>(i) / SampleRate, held), 2e-3) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Shapes, EnvelopeStages,
                         testing::Values(EnvelopeCase{{0.01f, 0.05f, 0.5f, 0.1f}, 0.2f},
                                         EnvelopeCase{{0, 0.02f, 0, 0.01f}, 0.02f},           // no attack
                                         EnvelopeCase{{0.1f, 0.1f, 0.7f, 0.05f}, 0.03f},      // released mid-attack
                                         EnvelopeCase{{0.001f, 0.3f, 0.25f, 0.25f}, 0.12f},   // released mid-decay
                                         EnvelopeCase{{0.01f, 0.01f, 1.0f, 0}, 0.05f}));     // no release

TEST(Envelope, SilentBeforeStartAndAfterRelease) {
    const Adsr e{0.01f, 0.1f, 0.5f, 0.2f};
    EXPECT_EQ(e.At(-0.1f, 1), 0);
    EXPECT_FLOAT_EQ(e.At(0.01f, 1), 1);
    EXPECT_FLOAT_EQ(e.At(0.5f, 1), 0.5f);
    EXPECT_EQ(e.At(1.25f, 1), 0);
}

TEST(Sweep, ExponentialPassesThroughTheGeometricMean) {
    EXPECT_NEAR((Sweep{100, 400}.At(0.5f)), 200, 1e-3);
    EXPECT_NEAR((Sweep{100, 400, false}.At(0.5f)), 250, 1e-3);
    EXPECT_FLOAT_EQ((Sweep{100, 400}.At(2)), 400);
}

TEST(LowPass, PassesLowsAndDampsHighs) {
    auto filtered = [](float hz) {
        std::vector<float> s = Steady(Wave::Sine, hz, 0.2f);
        LowPass filter(400);
        for (float& v : s) v = filter.Process(v);
        return Rms(s);
    };
    EXPECT_GT(filtered(60), 0.6);
    EXPECT_LT(filtered(8000), 0.05);
}

TEST(Mixing, LoopedMixWrapsItsTailToTheStart) {
    std::vector<float> loop(10, 0.0f);
    MixLooped(loop, std::vector<float>(4, 1.0f), 8, 0.5f);
    EXPECT_EQ(loop, (std::vector<float>{0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f}));
    MixLooped(loop, std::vector<float>(25, 1.0f), 3);  // longer than the loop: laps it
    EXPECT_FLOAT_EQ(loop[3], 3.0f);
    std::vector<float> empty;
    MixLooped(empty, std::vector<float>(3, 1.0f), 0);
    EXPECT_TRUE(empty.empty());
}

TEST(Mixing, MixIntoGrowsAndNormalizeLeavesSilenceAlone) {
    std::vector<float> out;
    MixInto(out, std::vector<float>(10, 0.25f), 1.0f);
    EXPECT_EQ(out.size(), SampleCount(1.0f) + 10);
    Normalize(out, 0.8f);
    EXPECT_FLOAT_EQ(Peak(out), 0.8f);
    std::vector<float> silence(100, 0.0f);
    Normalize(silence, 1.0f);
    EXPECT_EQ(Peak(silence), 0.0f);
    EXPECT_EQ(SampleCount(-1), 0u);
}

}  // namespace
