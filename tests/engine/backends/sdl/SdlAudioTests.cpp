#include <gtest/gtest.h>

#include <set>

#include "SdlTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlAudioLoop.h"

using namespace engine;
using engine::sdl::LoopReader;
using engine::sdl::SdlAudioDevice;

namespace {

// Long enough that nothing ends on its own while a test looks at the channels.
AudioClipPtr LongClip(const std::string& name) {
    return AudioClip::FromInt16(name, 1, 48000, std::vector<std::int16_t>(48000 * 30, 0));
}

class SdlAudio : public testing::Test {
protected:
    SdlAudio() {
        engine::sdltest::UseDummyDrivers();
        std::string error;
        auto opened = SdlAudioDevice::Open(&error);
        device = opened.get();
        openError = error;
        if (opened) host.GetRuntime().GetSubsystem<AudioSystem>().InstallDevice(std::move(opened));
    }
    void SetUp() override { ASSERT_NE(device, nullptr) << openError; }

    AudioSource& MakeSource(float volume, bool loop) {
        auto& source = CreateObject("source").AddComponent<AudioSource>();
        source.SetVolume(volume);
        source.SetLoop(loop);
        return source;
    }
    static int ChannelVolume(int channel) { return Mix_Volume(channel, -1); }

    HeadlessHost host;  // owns the device through its audio system
    SdlAudioDevice* device = nullptr;
    std::string openError;
};

TEST_F(SdlAudio, MusicLoopsOnTheReservedChannelAndTheListenerVolumeReachesIt) {
    auto& music = MakeSource(0.5f, true);
    music.SetClip(LongClip("Music"));
    music.Play();
    ASSERT_TRUE(music.IsPlaying());
    EXPECT_TRUE(Mix_Playing(SdlAudioDevice::MusicChannel));
    EXPECT_EQ(ChannelVolume(SdlAudioDevice::MusicChannel), MIX_MAX_VOLUME / 2);

    AudioListener::SetVolume(0);
    EXPECT_EQ(ChannelVolume(SdlAudioDevice::MusicChannel), 0);
    EXPECT_TRUE(Mix_Playing(SdlAudioDevice::MusicChannel)) << "silenced, not stopped";
    AudioListener::SetVolume(1);
    EXPECT_EQ(ChannelVolume(SdlAudioDevice::MusicChannel), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlAudio, OneShotsOverlapAndReplaceTheOldestButNeverTheMusic) {
    auto& music = MakeSource(1, true);
    music.SetClip(LongClip("Music"));
    music.Play();
    auto& effects = MakeSource(1, false);
    auto pop = LongClip("Pop");
    auto& system = host.GetRuntime().GetSubsystem<AudioSystem>();

    std::vector<VoiceId> voices;
    for (int i = 0; i < SdlAudioDevice::ChannelCount + 4; ++i) voices.push_back(system.Start(pop, 1, false));
    EXPECT_EQ(device->ChannelOf(voices[0]), -1) << "the oldest one-shots gave up their channels";
    EXPECT_EQ(device->ChannelOf(voices[4]), -1);
    std::set<int> channels;
    for (std::size_t i = 5; i < voices.size(); ++i) channels.insert(device->ChannelOf(voices[i]));
    EXPECT_EQ(channels.size(), static_cast<std::size_t>(SdlAudioDevice::ChannelCount - 1));
    EXPECT_FALSE(channels.count(SdlAudioDevice::MusicChannel));
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), SdlAudioDevice::ChannelCount);
    effects.PlayOneShot(pop);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SdlAudio, ClipsOfEveryFormatPlayAndTheirChunksGoWhenTheClipsDo) {
    auto stereoFloat = AudioClip::FromFloat("f", 2, 44100, std::vector<float>(44100 * 2, 0.25f));
    auto monoShort = AudioClip::FromInt16("s", 1, 48000, std::vector<std::int16_t>(4800, 1000));
    auto& source = MakeSource(1, false);
    source.PlayOneShot(stereoFloat);
    source.PlayOneShot(stereoFloat);
    source.PlayOneShot(monoShort);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_EQ(device->CachedChunkCount(), 2u) << "one chunk per clip";

    source.Stop();
    stereoFloat.reset();
    monoShort.reset();
    host.StepFrames(1);
    EXPECT_EQ(device->CachedChunkCount(), 0u);
}

TEST_F(SdlAudio, AConvertedClipKeepsJustItsLengthInTheDeviceFormat) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    auto clip = AudioClip::FromFloat("music", 1, 44100, std::vector<float>(44100 * 3, 0.25f));
    MakeSource(1, false).PlayOneShot(clip);
    const Mix_Chunk* chunk = Mix_GetChunk(1);
    ASSERT_NE(chunk, nullptr);
    const double expected = 3.0 * frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    EXPECT_NEAR(chunk->alen, expected, expected * 0.01);
    EXPECT_LE(device->CachedChunkCapacity(), static_cast<std::size_t>(expected) + 128 * 1024)
        << "no more than a slice of spare room is kept";
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    if (format == AUDIO_S16SYS) {
        EXPECT_NEAR(samples[chunk->alen / 4], 0.25 * 32767, 40);
    }
}

// A loop that is 16-bit at the device's rate plays from the clip itself; any other loop is converted once.
TEST_F(SdlAudio, LoopsAtTheDeviceRatePlayFromTheirOwnSamplesAndLetTheClipGoWhenStopped) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    ASSERT_EQ(frequency, 48000);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    struct Case {
        const char* name;
        AudioClipPtr clip;
        bool streamed;
    };
    std::vector<Case> cases = {
        {"mono 16-bit", LongClip("Music"), true},
        {"stereo 16-bit", AudioClip::FromInt16("s", 2, 48000, std::vector<std::int16_t>(96000, 7)), true},
        {"16-bit at 44.1 kHz", AudioClip::FromInt16("r", 1, 44100, std::vector<std::int16_t>(44100, 7)), false},
        {"float", AudioClip::FromFloat("f", 1, 48000, std::vector<float>(48000, 0.1f)), false},
    };
    auto& music = MakeSource(1, true);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::weak_ptr<const AudioClip> watch = c.clip;
        const std::size_t clipBytes = c.clip->Bytes().size();
        music.SetClip(std::move(c.clip));
        music.Play();
        ASSERT_TRUE(Mix_Playing(SdlAudioDevice::MusicChannel));
        EXPECT_EQ(device->CachedChunkCount(), c.streamed ? 0u : 1u);
        if (c.streamed) {
            EXPECT_LT(Mix_GetChunk(SdlAudioDevice::MusicChannel)->alen, clipBytes / 4) << "a short carrier";
        }
        music.SetClip(nullptr);
        host.StepFrames(1);
        EXPECT_FALSE(Mix_Playing(SdlAudioDevice::MusicChannel));
        EXPECT_TRUE(watch.expired()) << "nothing holds the clip once it stopped";
        EXPECT_EQ(device->CachedChunkCount(), 0u);
    }
}

// Blocks of any size follow on from each other and across the clip's end: no gap, no repeat, no jump.
TEST(LoopReaderFill, WrapsAcrossTheEndAndSpreadsMonoOverTheDeviceChannels) {
    LoopReader mono(AudioClip::FromInt16("m", 1, 48000, {1, 2, 3, 4, 5}), 2);
    std::vector<std::int16_t> heard;
    for (std::size_t samples : {6, 8, 12, 3}) {
        std::vector<std::int16_t> block(samples, -1);
        mono.Fill(block);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    const std::vector<std::int16_t> expected = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 1, 1, 2, 2, 3, 3, 4, 4,
                                                5, 5, 1, 1, 2, 2, 3, 3, 4, 4, 0};
    EXPECT_EQ(heard, expected) << "the odd sample at the end is silence, not half a frame";

    LoopReader stereo(AudioClip::FromInt16("s", 2, 48000, {1, -1, 2, -2, 3, -3}), 2);
    std::vector<std::int16_t> block(8);
    stereo.Fill(block);
    EXPECT_EQ(block, (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3, 1, -1}));
}

TEST_F(SdlAudio, OnlyOneDeviceOpensAtATime) {
    std::string error;
    EXPECT_EQ(SdlAudioDevice::Open(&error), nullptr);
    EXPECT_EQ(error, "an SDL audio device is already open");
}

}  // namespace
