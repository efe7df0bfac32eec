#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/sound/SoundSet.h"
#include "game/sound/Synth.h"

namespace {

const sound::SoundSet& Sounds() {
    static const sound::SoundSet set = sound::BuildGameSounds();
    return set;
}

TEST(GameSounds, EveryNameIsAFiniteNonEmptyClipWithinFullScale) {
    for (const std::string& name : sound::SoundNames()) {
        SCOPED_TRACE(name);
        const sound::PcmClip& clip = Sounds().Get(name);
        EXPECT_EQ(clip.sampleRate, 48000) << "the device's rate: no resampling on the way out";
        EXPECT_EQ(clip.channels, 1);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(), [](float s) { return std::isfinite(s); }));
        EXPECT_LE(sound::Peak(clip.samples), 1.0f);
        EXPECT_GT(sound::Peak(clip.samples), 0.1f) << "audible";
    }
    EXPECT_EQ(Sounds().clips.size(), sound::SoundNames().size());
}

TEST(GameSounds, MusicLoopsWithoutAClick) {
    const std::vector<float>& music = Sounds().Get("Music").samples;
    const double seconds = Sounds().Get("Music").Seconds();
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 30.0);
    // Across the seam the wave moves no more than it does between neighbouring samples anywhere else.
    float largestStep = 0;
    for (std::size_t i = 1; i < music.size(); ++i) largestStep = std::max(largestStep, std::abs(music[i] - music[i - 1]));
    EXPECT_LE(std::abs(music.front() - music.back()), largestStep);
    EXPECT_LT(std::abs(music.front() - music.back()), 0.02f);
}

TEST(GameSounds, EffectsStartAndEndNearSilence) {
    for (const std::string& name : sound::SoundNames()) {
        if (name == "Music") continue;
        SCOPED_TRACE(name);
        const std::vector<float>& s = Sounds().Get(name).samples;
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

TEST(GameSounds, BecomeSixteenBitEngineClipsOfTheSameSamples) {
    const sound::GameClips clips = sound::BuildGameClips();
    ASSERT_EQ(clips.size(), Sounds().clips.size());
    for (const auto& [name, clip] : clips) {
        SCOPED_TRACE(name);
        const sound::PcmClip& made = Sounds().Get(name);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), made.sampleRate);
        ASSERT_EQ(clip->Format(), engine::SampleFormat::Int16);
        const auto samples = clip->Int16Samples();
        ASSERT_EQ(samples.size(), made.samples.size());
        float worst = 0;
        for (std::size_t i = 0; i < samples.size(); ++i)
            worst = std::max(worst, std::abs(static_cast<float>(samples[i]) - made.samples[i] * 32767.0f));
        EXPECT_LE(worst, 0.5f) << "no more than the rounding to 16 bits";
    }
    EXPECT_THROW(sound::ToAudioClip("Odd", sound::PcmClip{22050, 1, {0.0f}}), std::invalid_argument);
}

TEST(GameSounds, MissingNameIsNamedInTheError) {
    EXPECT_THROW(
        {
            try {
                Sounds().Get("Kazoo");
            } catch (const std::out_of_range& e) {
                EXPECT_NE(std::string(e.what()).find("Kazoo"), std::string::npos);
                throw;
            }
        },
        std::out_of_range);
}

}  // namespace
