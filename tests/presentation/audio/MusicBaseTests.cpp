// The background music's fade-in on the real game scene, with the game's time running at half speed so
// that real time and game time part.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "StandInContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "presentation/audio/MusicBase.h"

using namespace testing_support;

namespace {

constexpr double kFrame = 1.0 / 60;

struct Sample {
    double real, game;
    float volume;
};

TEST(Music, StartsSilentWaitsThreeRealSecondsThenRisesLinearlyOverThreeGameSeconds) {
    StandInContent content({.sounds = true});
    GameHarness game({CatalogOf({MakeLevel(RowOfThree({}))}), 0, 1, 4, 7, content.Content()});
    const auto& started = game.Runtime().GetSubsystem<engine::AudioSystem>().Recorder()->Started();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front().clip, content.Clip("Music"));
    EXPECT_EQ(started.front().volume, 0.0f) << "not a frame at full volume before the fade";

    engine::Time::SetTimeScale(0.5f);
    MusicBase& music = *MusicBase::Instance();
    std::vector<Sample> samples;
    for (double until = engine::Time::RealtimeSinceStartup() + 14; engine::Time::RealtimeSinceStartup() < until;) {
        game.Step();
        samples.push_back({engine::Time::RealtimeSinceStartup(), engine::Time::Now(), music.source->Volume()});
    }

    // The first frame with sound: 3 s of real time after the fade began in the scene's first frame.
    const auto rise = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.volume > 0; });
    ASSERT_NE(rise, samples.end());
    EXPECT_NEAR(rise->real, kFrame + 3, 1.5 * kFrame) << "the wait runs on real time, not the slowed game time";

    // From there the volume follows the game clock: 0.5 × the share of the 3 s fade gone by.
    const double fadeStart = (rise - 1)->game;
    for (auto s = rise; s != samples.end() && s->game < fadeStart + 3 - kFrame; ++s)
        EXPECT_NEAR(s->volume, 0.5 * (s->game - fadeStart) / 3, 0.5 * kFrame) << "game time " << s->game;
    const Sample& last = samples.back();
    ASSERT_GT(last.game, fadeStart + 4);
    EXPECT_LT(last.volume, 0.5f) << "the last volume set is the last frame's before the 3 s run out";
    EXPECT_GT(last.volume, 0.49f);
    for (auto s = samples.rbegin(); s->game > fadeStart + 3 + kFrame; ++s) EXPECT_EQ(s->volume, last.volume);
    EXPECT_EQ(started.size(), 1u) << "one music voice, looping";
}

TEST(Music, PlayingTheFadeAgainSilencesTheMusicAtOnce) {
    StandInContent content({.sounds = true});
    GameHarness game({CatalogOf({MakeLevel(RowOfThree({}))}), 0, 1, 4, 7, content.Content()});
    MusicBase& music = *MusicBase::Instance();
    game.Host().RunFor(6.5);
    ASSERT_GT(music.source->Volume(), 0.49f);
    music.Play(1, 1);
    EXPECT_EQ(music.source->Volume(), 0.0f);
}

}  // namespace
