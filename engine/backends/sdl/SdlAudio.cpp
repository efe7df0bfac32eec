#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/backends/sdl/SdlAudioReader.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
bool g_deviceOpen = false;

int ToMixVolume(float volume) { return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)); }

void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}

// A streamed one-shot plays whole carrier passes, so it is heard as ending up to this much late: 5 ms,
// well inside the mixer's own 21 ms blocks, at which any channel's end is seen.
constexpr int kCarrierFrames = 256;

// On the mixer's audio thread, with the device locked.
void SDLCALL ReadClip(int, void* stream, int len, void* reader) {
    static_cast<ClipReader*>(reader)->Fill(
        {static_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / sizeof(std::int16_t)});
}
// The mixer calls this once the channel ends or is halted (or the effect is taken off), never while it reads.
void SDLCALL EndClip(int, void* reader) { delete static_cast<ClipReader*>(reader); }
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (g_deviceOpen) {
        Fail(error, "an SDL audio device is already open");
        return nullptr;
    }
    bool owns = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Fail(error, SDL_GetError());
            return nullptr;
        }
        owns = true;
    }
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        Fail(error, Mix_GetError());
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(ChannelCount);
    Mix_ReserveChannels(1);
    g_deviceOpen = true;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(owns, frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(bool ownsAudioSubsystem, int frequency, Uint16 format, int channels)
    : _ownsAudioSubsystem(ownsAudioSubsystem), _frequency(frequency), _format(format), _channels(channels),
      _silence(static_cast<std::size_t>(kCarrierFrames * channels * (SDL_AUDIO_BITSIZE(format) / 8)), 0) {
    if (!_silence.empty()) _carrier = Mix_QuickLoad_RAW(_silence.data(), static_cast<Uint32>(_silence.size()));
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [id, cached] : _chunks) Mix_FreeChunk(cached.chunk);
    _chunks.clear();
    if (_carrier) Mix_FreeChunk(_carrier);
    Mix_CloseAudio();
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

// Through an audio stream, a slice at a time: SDL_ConvertAudio would want a buffer of the clip times
// its worst-case growth (eight times for mono float at 44.1 kHz to stereo at 48 kHz) and keep it.
bool SdlAudioDevice::Convert(const AudioClip& clip, std::vector<Uint8>& out) const {
    constexpr std::size_t kSlice = 64 * 1024;
    const Uint16 source = clip.Format() == SampleFormat::Float32 ? AUDIO_F32SYS : AUDIO_S16SYS;
    SDL_AudioStream* stream = SDL_NewAudioStream(source, static_cast<Uint8>(clip.Channels()), clip.SampleRate(),
                                                 _format, static_cast<Uint8>(_channels), _frequency);
    if (!stream) {
        Log::Error("Audio clip \"" + clip.Name() + "\" cannot be converted: " + SDL_GetError());
        return false;
    }
    const auto bytes = clip.Bytes();
    const double growth = (static_cast<double>(_frequency) * _channels * (SDL_AUDIO_BITSIZE(_format) / 8)) /
                          (static_cast<double>(clip.SampleRate()) * clip.Channels() * (SDL_AUDIO_BITSIZE(source) / 8));
    out.clear();
    out.reserve(static_cast<std::size_t>(static_cast<double>(bytes.size()) * growth) + kSlice);
    auto drain = [&] {
        const int available = SDL_AudioStreamAvailable(stream);
        if (available <= 0) return true;
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(available));
        const int got = SDL_AudioStreamGet(stream, out.data() + at, available);
        out.resize(at + static_cast<std::size_t>(std::max(got, 0)));
        return got >= 0;
    };
    bool ok = true;
    for (std::size_t at = 0; ok && at < bytes.size(); at += kSlice) {
        const std::size_t n = std::min(kSlice, bytes.size() - at);
        ok = SDL_AudioStreamPut(stream, bytes.data() + at, static_cast<int>(n)) == 0 && drain();
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0 && drain();
    SDL_FreeAudioStream(stream);
    if (!ok) Log::Error("Audio clip \"" + clip.Name() + "\" cannot be converted: " + SDL_GetError());
    return ok;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    auto found = _chunks.find(clip->Id());
    if (found != _chunks.end()) return found->second.chunk;

    std::vector<Uint8> data;
    if (!Convert(*clip, data)) return nullptr;
    if (data.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("Audio clip \"" + clip->Name() + "\" is too long to play.");
        return nullptr;
    }
    CachedChunk& cached = _chunks[clip->Id()];
    cached.clip = clip;
    cached.data = std::move(data);  // a moved vector keeps its buffer, so the chunk may point into it
    cached.chunk = Mix_QuickLoad_RAW(cached.data.data(), static_cast<Uint32>(cached.data.size()));
    if (!cached.chunk) {
        Log::Error("Audio clip \"" + clip->Name() + "\" cannot be loaded: " + Mix_GetError());
        _chunks.erase(clip->Id());
        return nullptr;
    }
    return cached.chunk;
}

int SdlAudioDevice::FreeChannel(bool loop) const {
    if (loop && !Mix_Playing(MusicChannel)) return MusicChannel;
    for (int ch = 1; ch < ChannelCount; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

int SdlAudioDevice::TakeChannel(bool loop) {
    int ch = FreeChannel(loop);
    if (ch >= 0) return ch;
    // The mixer's own oldest-channel query ties within a millisecond, so the device counts starts itself.
    ch = 1;
    for (int c = 2; c < ChannelCount; ++c)
        if (_channelStart[static_cast<std::size_t>(c)] < _channelStart[static_cast<std::size_t>(ch)]) ch = c;
    Mix_HaltChannel(ch);
    _channelVoice[static_cast<std::size_t>(ch)] = 0;
    return ch;
}

bool SdlAudioDevice::Streams(const AudioClip& clip) const {
    return _carrier && _format == AUDIO_S16SYS && ClipReader::Fits(clip, _frequency, _channels);
}

bool SdlAudioDevice::AttachReader(int channel, const AudioClipPtr& clip, bool loop) {
    auto reader = std::make_unique<ClipReader>(clip, _channels, loop);
    if (!Mix_RegisterEffect(channel, ReadClip, EndClip, reader.get())) {
        Log::Error("Audio clip \"" + clip->Name() + "\" cannot play: " + Mix_GetError());
        return false;
    }
    reader.release();  // the mixer owns it now and hands it to EndClip
    return true;
}

int SdlAudioDevice::Loops(const AudioClip& clip, bool loop, bool streamed) const {
    if (loop) return -1;
    if (!streamed) return 0;
    const std::size_t passes = (clip.FrameCount() + kCarrierFrames - 1) / kCarrierFrames;
    return static_cast<int>(std::min<std::size_t>(passes, INT_MAX)) - 1;
}

bool SdlAudioDevice::Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->FrameCount() == 0) return false;
    const bool streamed = Streams(*clip);
    Mix_Chunk* chunk = streamed ? _carrier : ChunkFor(clip);
    if (!chunk) return false;
    const int ch = TakeChannel(loop);
    // The volume goes first, so a silenced sound never starts with a blip.
    Mix_Volume(ch, ToMixVolume(volume));
    if (streamed && !AttachReader(ch, clip, loop)) return false;
    if (Mix_PlayChannel(ch, chunk, Loops(*clip, loop, streamed)) < 0) {
        Log::Error("Audio clip \"" + clip->Name() + "\" cannot play: " + Mix_GetError());
        if (streamed) Mix_UnregisterAllEffects(ch);  // ends the reader
        return false;
    }
    _channelVoice[static_cast<std::size_t>(ch)] = voice;
    _channelStart[static_cast<std::size_t>(ch)] = ++_starts;
    return true;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int ch = 0; ch < ChannelCount; ++ch)
        if (_channelVoice[static_cast<std::size_t>(ch)] == voice && Mix_Playing(ch)) return ch;
    return -1;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _channelVoice[static_cast<std::size_t>(ch)] = 0;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

void SdlAudioDevice::Update() {
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        bool inUse = !it->second.clip.expired();
        for (int ch = 0; ch < ChannelCount && !inUse; ++ch)
            inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
        if (inUse) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);
        it = _chunks.erase(it);
    }
}

}  // namespace engine::sdl
