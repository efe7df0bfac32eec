#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
bool g_deviceOpen = false;

int ToMixVolume(float volume) { return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)); }

void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}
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
    : _ownsAudioSubsystem(ownsAudioSubsystem), _frequency(frequency), _format(format), _channels(channels) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [id, cached] : _chunks) Mix_FreeChunk(cached.chunk);
    _chunks.clear();
    Mix_CloseAudio();
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    auto found = _chunks.find(clip->Id());
    if (found != _chunks.end()) return found->second.chunk;

    const Uint16 source = clip->Format() == SampleFormat::Float32 ? AUDIO_F32SYS : AUDIO_S16SYS;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(clip->Channels()), clip->SampleRate(), _format,
                          static_cast<Uint8>(_channels), _frequency) < 0) {
        Log::Error("Audio clip \"" + clip->Name() + "\" cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    const auto bytes = clip->Bytes();
    const std::size_t mult = static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1);
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) / mult) {
        Log::Error("Audio clip \"" + clip->Name() + "\" is too long to play.");
        return nullptr;
    }
    std::vector<Uint8> data(bytes.size() * mult);
    std::memcpy(data.data(), bytes.data(), bytes.size());
    cvt.buf = data.data();
    cvt.len = static_cast<int>(bytes.size());
    std::size_t converted = bytes.size();
    if (cvt.needed) {
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("Audio clip \"" + clip->Name() + "\" cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    data.resize(converted);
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

bool SdlAudioDevice::Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->FrameCount() == 0) return false;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    const int ch = TakeChannel(loop);
    // The volume goes first, so a silenced sound never starts with a blip.
    Mix_Volume(ch, ToMixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::Error("Audio clip \"" + clip->Name() + "\" cannot play: " + Mix_GetError());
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
