#pragma once
// The desktop sound device: SDL2_mixer with 16 channels. Channel 0 is reserved for looping clips (the
// music), so one-shots never take it; a one-shot that finds every other channel busy replaces the oldest.
// A clip that is 16-bit at the device's rate plays straight from its own samples (SdlAudioReader.h), so
// each sound is held once. Any other clip becomes a mixer chunk in the device's own format on first use
// and stays cached while the clip lives.
#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int ChannelCount = 16;
    static constexpr int MusicChannel = 0;

    // Opens the default audio output; nullptr with the reason in error when there is none. Only one
    // device can be open at a time.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update() override;

    // The mixer channel of a playing voice, -1 when it does not play.
    int ChannelOf(VoiceId voice) const;
    std::size_t CachedChunkCount() const { return _chunks.size(); }
    // Bytes the converted chunks hold on to.
    std::size_t CachedChunkCapacity() const {
        std::size_t total = 0;
        for (const auto& [id, cached] : _chunks) total += cached.data.capacity();
        return total;
    }

private:
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> data;  // the converted samples; the chunk points into them
        Mix_Chunk* chunk = nullptr;
    };
    SdlAudioDevice(bool ownsAudioSubsystem, int frequency, Uint16 format, int channels);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    bool Streams(const AudioClip& clip) const;
    // Puts the clip's reader on the channel before it starts, so no block of the carrier plays without it.
    bool AttachReader(int channel, const AudioClipPtr& clip, bool loop);
    // How often the channel plays: forever, once, or for a streamed one-shot enough carrier passes.
    int Loops(const AudioClip& clip, bool loop, bool streamed) const;
    // The clip's samples in the device's format; false (and one logged error) when SDL cannot.
    bool Convert(const AudioClip& clip, std::vector<Uint8>& out) const;
    int FreeChannel(bool loop) const;
    int TakeChannel(bool loop);

    bool _ownsAudioSubsystem;
    int _frequency;
    Uint16 _format;
    int _channels;
    std::array<VoiceId, ChannelCount> _channelVoice{};
    std::array<std::uint64_t, ChannelCount> _channelStart{};  // start order, to find the oldest
    std::uint64_t _starts = 0;
    std::unordered_map<std::uint64_t, CachedChunk> _chunks;
    std::vector<Uint8> _silence;  // the carrier of streamed clips
    Mix_Chunk* _carrier = nullptr;
};

}  // namespace engine::sdl
