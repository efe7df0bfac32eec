#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "SdlTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlAudioReader.h"

using namespace engine;
using engine::sdl::ClipReader;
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
    EXPECT_EQ(device->CachedChunkCount(), 1u) << "one chunk for the float clip played twice, none for the 16-bit one";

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

// A clip that is 16-bit at the device's rate plays from its own samples, looped or once; any other is
// converted once.
TEST_F(SdlAudio, ClipsAtTheDeviceRatePlayFromTheirOwnSamplesAndLetTheClipGoWhenStopped) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    ASSERT_EQ(frequency, 48000);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    struct Case {
        const char* name;
        AudioClipPtr (*make)();
        bool streamed;
    };
    const Case cases[] = {
        {"mono 16-bit", [] { return LongClip("Music"); }, true},
        {"stereo 16-bit", [] { return AudioClip::FromInt16("s", 2, 48000, std::vector<std::int16_t>(96000, 7)); }, true},
        {"16-bit at 44.1 kHz", [] { return AudioClip::FromInt16("r", 1, 44100, std::vector<std::int16_t>(88200, 7)); }, false},
        {"float", [] { return AudioClip::FromFloat("f", 1, 48000, std::vector<float>(96000, 0.1f)); }, false},
    };
    auto& system = host.GetRuntime().GetSubsystem<AudioSystem>();
    for (const bool loop : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (loop ? ", looped" : ", once"));
            AudioClipPtr clip = c.make();
            const std::weak_ptr<const AudioClip> watch = clip;
            const std::size_t clipBytes = clip->Bytes().size();
            const VoiceId voice = system.Start(clip, 1, loop);
            clip.reset();
            const int ch = device->ChannelOf(voice);
            ASSERT_EQ(ch == SdlAudioDevice::MusicChannel, loop);
            ASSERT_TRUE(Mix_Playing(ch));
            EXPECT_EQ(device->CachedChunkCount(), c.streamed ? 0u : 1u);
            if (c.streamed) {
                EXPECT_LT(Mix_GetChunk(ch)->alen, clipBytes / 4) << "a short carrier";
            }
            system.Stop(voice);
            host.StepFrames(1);
            EXPECT_FALSE(Mix_Playing(ch));
            EXPECT_TRUE(watch.expired()) << "nothing holds the clip once it stopped";
            EXPECT_EQ(device->CachedChunkCount(), 0u);
        }
}

// What the mixer hands the device, caught on the audio thread after mixing.
class Heard {
public:
    explicit Heard() { Mix_SetPostMix(Catch, this); }
    ~Heard() { Stop(); }
    void Stop() { Mix_SetPostMix(nullptr, nullptr); }  // returns once the audio thread is out of Catch
    std::size_t Frames() {
        std::lock_guard lock(_mutex);
        return _samples.size() / 2;
    }
    std::vector<std::int16_t> Left() {
        std::lock_guard lock(_mutex);
        std::vector<std::int16_t> left;
        for (std::size_t i = 0; i + 1 < _samples.size(); i += 2) {
            EXPECT_EQ(_samples[i], _samples[i + 1]) << "frame " << i / 2;
            left.push_back(_samples[i]);
        }
        return left;
    }

private:
    static void SDLCALL Catch(void* self, Uint8* stream, int len) {
        auto& heard = *static_cast<Heard*>(self);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        std::lock_guard lock(heard._mutex);
        heard._samples.insert(heard._samples.end(), samples, samples + len / 2);
    }
    std::mutex _mutex;
    std::vector<std::int16_t> _samples;
};

// The mixer runs on its own clock; this waits for it, with a bound far beyond any slow machine.
template <typename Done>
bool WaitFor(Done done) {
    for (int waited = 0; waited < 10000 && !done(); waited += 2) SDL_Delay(2);
    return done();
}

std::vector<std::int16_t> Ramp(std::int16_t first, int count) {
    std::vector<std::int16_t> ramp(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) ramp[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(first + i);
    return ramp;
}

TEST_F(SdlAudio, TheDeviceHearsAStreamedOneShotOnceWholeAndALoopRunningOnAcrossItsEnd) {
    auto& system = host.GetRuntime().GetSubsystem<AudioSystem>();
    Heard heard;
    const VoiceId once = system.Start(AudioClip::FromInt16("once", 1, 48000, Ramp(1, 1000)), 1, false);
    ASSERT_TRUE(WaitFor([&] { return !system.IsPlaying(once); }));
    const VoiceId loop = system.Start(AudioClip::FromInt16("loop", 1, 48000, Ramp(2001, 300)), 1, true);
    const std::size_t loopStart = heard.Frames();
    ASSERT_TRUE(WaitFor([&] { return heard.Frames() > loopStart + 2000; }));
    system.Stop(loop);
    heard.Stop();

    const std::vector<std::int16_t> left = heard.Left();
    auto next = [&](std::size_t from) {
        return static_cast<std::size_t>(std::find_if(left.begin() + static_cast<std::ptrdiff_t>(from), left.end(),
                                                     [](std::int16_t s) { return s != 0; }) - left.begin());
    };
    const std::size_t onceAt = next(0);
    ASSERT_LE(onceAt + 1000, left.size());
    EXPECT_EQ(std::vector<std::int16_t>(left.begin() + static_cast<std::ptrdiff_t>(onceAt),
                                        left.begin() + static_cast<std::ptrdiff_t>(onceAt + 1000)),
              Ramp(1, 1000));
    const std::size_t loopAt = next(onceAt + 1000);
    ASSERT_LT(loopAt, left.size());
    std::size_t looped = 0;
    while (loopAt + looped < left.size() && left[loopAt + looped] != 0) {
        ASSERT_EQ(left[loopAt + looped], 2001 + static_cast<int>(looped % 300)) << "loop frame " << looped;
        ++looped;
    }
    EXPECT_GT(looped, 900u) << "three passes and more, each running straight into the next";
    EXPECT_EQ(next(loopAt + looped), left.size()) << "nothing after the loop stopped";
}

// Blocks of any size follow on from each other and across the clip's end: no gap, no repeat, no jump.
TEST(ClipReaderFill, ALoopWrapsAcrossTheEndAndMonoIsSpreadOverTheDeviceChannels) {
    ClipReader mono(AudioClip::FromInt16("m", 1, 48000, {1, 2, 3, 4, 5}), 2, true);
    std::vector<std::int16_t> heard;
    for (std::size_t samples : {6, 8, 12, 3}) {
        std::vector<std::int16_t> block(samples, -1);
        mono.Fill(block);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    const std::vector<std::int16_t> expected = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 1, 1, 2, 2, 3, 3, 4, 4,
                                                5, 5, 1, 1, 2, 2, 3, 3, 4, 4, 0};
    EXPECT_EQ(heard, expected) << "the odd sample at the end is silence, not half a frame";

    ClipReader stereo(AudioClip::FromInt16("s", 2, 48000, {1, -1, 2, -2, 3, -3}), 2, true);
    std::vector<std::int16_t> block(8);
    stereo.Fill(block);
    EXPECT_EQ(block, (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3, 1, -1}));
}

TEST(ClipReaderFill, AOneShotIsSilentAfterItsEnd) {
    ClipReader once(AudioClip::FromInt16("o", 1, 48000, {1, 2, 3}), 2, false);
    std::vector<std::int16_t> first(4, -1), rest(6, -1);
    once.Fill(first);
    once.Fill(rest);
    EXPECT_EQ(first, (std::vector<std::int16_t>{1, 1, 2, 2}));
    EXPECT_EQ(rest, (std::vector<std::int16_t>{3, 3, 0, 0, 0, 0}));
}

TEST_F(SdlAudio, OnlyOneDeviceOpensAtATime) {
    std::string error;
    EXPECT_EQ(SdlAudioDevice::Open(&error), nullptr);
    EXPECT_EQ(error, "an SDL audio device is already open");
}

}  // namespace
