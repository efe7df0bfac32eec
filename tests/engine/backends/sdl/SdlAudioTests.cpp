#include <gtest/gtest.h>

#include <set>

#include "SdlTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/SdlAudio.h"

using namespace engine;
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

TEST_F(SdlAudio, OnlyOneDeviceOpensAtATime) {
    std::string error;
    EXPECT_EQ(SdlAudioDevice::Open(&error), nullptr);
    EXPECT_EQ(error, "an SDL audio device is already open");
}

}  // namespace
