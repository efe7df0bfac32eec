#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

AudioClipPtr Silence(const std::string& name, double seconds) {
    return AudioClip::FromFloat(name, 1, 48000, std::vector<float>(static_cast<std::size_t>(seconds * 48000), 0.f));
}

class Audio : public testing::Test {
protected:
    RecordingAudioDevice& Recorder() { return *host.GetRuntime().GetSubsystem<AudioSystem>().Recorder(); }
    AudioSource& MakeSource(float volume = 1, bool loop = false) {
        auto& source = CreateObject("source").AddComponent<AudioSource>();
        source.SetVolume(volume);
        source.SetLoop(loop);
        return source;
    }

    HeadlessHost host;
    AudioClipPtr music = Silence("Music", 2);
    AudioClipPtr drop = Silence("Drop", 0.5);
};

TEST_F(Audio, ListenerVolumeScalesEverySourceAndZeroSilencesALoopWithoutStoppingIt) {
    auto& musicSource = MakeSource(0.5f, true);
    musicSource.SetClip(music);
    musicSource.Play();
    auto& effects = MakeSource(0.8f);

    AudioListener::SetVolume(0);
    effects.PlayOneShot(drop);
    host.RunFor(5);  // past the music's length: it loops on, silent
    EXPECT_TRUE(musicSource.IsPlaying());
    EXPECT_EQ(Recorder().PlayingCount("Music"), 1);
    EXPECT_FLOAT_EQ(Recorder().AudibleVolume("Music"), 0);
    EXPECT_FLOAT_EQ(Recorder().Started().back().volume, 0) << "a one-shot started while muted is silent";

    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Recorder().AudibleVolume("Music"), 0.25f);
    AudioListener::SetVolume(1);
    EXPECT_FLOAT_EQ(Recorder().AudibleVolume("Music"), 0.5f);
    effects.PlayOneShot(drop, 0.5f);
    EXPECT_FLOAT_EQ(Recorder().AudibleVolume("Drop"), 0.4f);
}

TEST_F(Audio, OneShotsOverlapEachOtherAndTheMainClip) {
    auto& source = MakeSource(1, true);
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(drop);
    host.RunFor(0.2);
    source.PlayOneShot(drop);
    EXPECT_EQ(Recorder().PlayingCount("Drop"), 2);
    EXPECT_TRUE(source.IsPlaying());

    host.RunFor(0.4);  // the first has ended, the second still plays
    EXPECT_EQ(Recorder().PlayingCount("Drop"), 1);
    host.RunFor(0.2);
    EXPECT_EQ(Recorder().PlayingCount("Drop"), 0);
    EXPECT_EQ(Recorder().PlayingCount("Music"), 1);
}

TEST_F(Audio, AClipEndsAfterItsLengthOfRealTimeAndALoopNever) {
    auto& source = MakeSource();
    source.SetClip(drop);
    source.Play();
    // 0.5 s on the 1/60 s step: still playing after 29 frames, ended on the 30th.
    host.StepFrames(29);
    EXPECT_TRUE(source.IsPlaying());
    host.StepFrames(1);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    host.RunFor(10);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, PlayRestartsTheMainClipAndANewClipStopsIt) {
    auto& source = MakeSource(1, true);
    source.SetClip(music);
    source.Play();
    source.Play();
    EXPECT_EQ(Recorder().PlayingCount("Music"), 1);
    EXPECT_EQ(Recorder().Started().size(), 2u);

    source.PlayOneShot(drop);
    source.SetClip(Silence("Other", 1));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Recorder().PlayingCount("Drop"), 1) << "one-shots are not the clip";
}

TEST_F(Audio, SourceVolumeAppliesAtOnceToWhatItPlays) {
    auto& source = MakeSource(1, true);
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(drop, 0.5f);
    source.SetVolume(0.4f);
    EXPECT_FLOAT_EQ(Recorder().AudibleVolume("Music"), 0.4f);
    EXPECT_FLOAT_EQ(Recorder().AudibleVolume("Drop"), 0.2f);
}

TEST_F(Audio, StopDisableAndDestroySilenceEverythingTheSourcePlays) {
    auto& a = MakeSource(1, true);
    a.SetClip(music);
    a.Play();
    a.PlayOneShot(drop);
    a.Stop();
    EXPECT_TRUE(Recorder().Playing().empty());

    a.Play();
    a.PlayOneShot(drop);
    a.Object().SetActive(false);
    EXPECT_TRUE(Recorder().Playing().empty());

    a.Object().SetActive(true);
    a.Play();
    Destroy(a.Object());
    EXPECT_EQ(Recorder().Playing().size(), 1u) << "removal waits for the end of the frame";
    host.StepFrames(1);
    EXPECT_TRUE(Recorder().Playing().empty());
}

TEST_F(Audio, PlayOnWakeStartsTheClipWhenTheSourceBecomesActive) {
    auto& object = CreateObject("music");
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(music);
    source.SetLoop(true);
    source.SetPlayOnWake(true);
    EXPECT_TRUE(Recorder().Started().empty());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, PlayingWithoutAClipOrOnADisabledSourceLogsAndPlaysNothing) {
    LogCapture log;
    auto& source = MakeSource();
    source.Play();
    source.PlayOneShot(nullptr);
    source.SetClip(drop);
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(drop);
    EXPECT_TRUE(Recorder().Started().empty());
    auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "AudioSource.Play: the source has no clip.");
    EXPECT_EQ(errors[1], "AudioSource.PlayOneShot was called without a clip.");
    EXPECT_EQ(errors[2], "AudioSource.Play: can not play a disabled audio source.");
}

TEST_F(Audio, VolumesAreClampedAndNaNIsSilence) {
    auto& source = MakeSource(2);
    EXPECT_FLOAT_EQ(source.Volume(), 1);
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.Volume(), 0);
    AudioListener::SetVolume(-3);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
    source.SetVolume(1);
    source.PlayOneShot(drop, 7);
    EXPECT_FLOAT_EQ(Recorder().Started().back().volume, 0);
}

TEST_F(Audio, AnEmptyClipPlaysNothing) {
    auto& source = MakeSource();
    source.SetClip(AudioClip::FromInt16("Empty", 2, 44100, {}));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Recorder().Started().empty());
}

TEST(AudioClipShape, LengthFollowsFramesAndRate) {
    EXPECT_DOUBLE_EQ(AudioClip::FromFloat("a", 1, 48000, std::vector<float>(24000))->Length(), 0.5);
    auto stereo = AudioClip::FromInt16("b", 2, 44100, std::vector<std::int16_t>(88200));
    EXPECT_EQ(stereo->FrameCount(), 44100u);
    EXPECT_DOUBLE_EQ(stereo->Length(), 1.0);
    EXPECT_EQ(stereo->Bytes().size(), 88200u * 2);
    EXPECT_NE(stereo->Id(), AudioClip::FromInt16("b", 2, 44100, {})->Id());
}

TEST(AudioClipShape, FloatsHeldAs16BitRoundToTheNearestStepAndClamp) {
    const std::vector<float> floats = {0, 1, -1, 0.5f, -0.5f, 1e-5f, 0.25f / 32767, 2, -2};
    const auto clip = AudioClip::FromFloatAsInt16("q", 1, 48000, floats);
    EXPECT_EQ(clip->Format(), SampleFormat::Int16);
    EXPECT_EQ(clip->FrameCount(), floats.size());
    EXPECT_EQ(clip->Bytes().size(), floats.size() * 2);
    const std::vector<std::int16_t> expected = {0, 32767, -32767, 16384, -16384, 0, 0, 32767, -32767};
    const auto samples = clip->Int16Samples();
    EXPECT_EQ(std::vector<std::int16_t>(samples.begin(), samples.end()), expected);
    EXPECT_TRUE(AudioClip::FromFloat("f", 1, 48000, floats)->Int16Samples().empty());
}

struct BadClip {
    const char* name;
    int channels;
    int rate;
    std::vector<float> samples;
    const char* message;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadClip& c, std::ostream* os) { *os << c.name; }


class AudioClipRejects : public testing::TestWithParam<BadClip> {};

TEST_P(AudioClipRejects, WithItsNameAndTheReason) {
    const BadClip& c = GetParam();
    try {
        AudioClip::FromFloat("Pop", c.channels, c.rate, c.samples);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    try {
        AudioClip::FromFloatAsInt16("Pop", c.channels, c.rate, c.samples);
        FAIL() << "accepted as 16-bit";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioClipRejects,
    testing::Values(
        BadClip{"ThreeChannels", 3, 48000, {}, "Audio clip \"Pop\": has 3 channels; only mono and stereo are supported."},
        BadClip{"UnsupportedRate", 1, 22050, {}, "Audio clip \"Pop\": has a sample rate of 22050 Hz; only 44100 and 48000 are supported."},
        BadClip{"RaggedStereo", 2, 44100, {0, 0, 0}, "Audio clip \"Pop\": 3 samples do not divide into 2 channels."},
        BadClip{"NaN", 1, 48000, {0, std::nanf("")}, "Audio clip \"Pop\": sample 1 is not a finite number."},
        BadClip{"Infinity", 1, 48000, {INFINITY}, "Audio clip \"Pop\": sample 0 is not a finite number."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
