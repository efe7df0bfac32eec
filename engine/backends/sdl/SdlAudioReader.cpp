#include "engine/backends/sdl/SdlAudioReader.h"

#include <algorithm>

namespace engine::sdl {

ClipReader::ClipReader(AudioClipPtr clip, int deviceChannels, bool loop)
    : _clip(std::move(clip)),
      _samples(_clip->Int16Samples()),
      _clipChannels(static_cast<std::size_t>(_clip->Channels())),
      _deviceChannels(static_cast<std::size_t>(deviceChannels)),
      _frames(_clip->FrameCount()),
      _loop(loop) {}

bool ClipReader::Fits(const AudioClip& clip, int deviceRate, int deviceChannels) {
    return clip.Format() == SampleFormat::Int16 && clip.FrameCount() > 0 && clip.SampleRate() == deviceRate &&
           deviceChannels > 0 && (clip.Channels() == 1 || clip.Channels() == deviceChannels);
}

void ClipReader::Fill(std::span<std::int16_t> out) {
    const std::size_t frames = out.size() / _deviceChannels;
    std::int16_t* to = out.data();
    for (std::size_t f = 0; f < frames && _next < _frames; ++f) {
        const std::int16_t* from = _samples.data() + _next * _clipChannels;
        for (std::size_t c = 0; c < _deviceChannels; ++c) *to++ = from[_clipChannels == 1 ? 0 : c];
        if (++_next == _frames && _loop) _next = 0;
    }
    // Past a one-shot's end, and any odd tail (the mixer asks in whole frames), stays silent.
    std::fill(to, out.data() + out.size(), std::int16_t{0});
}

}  // namespace engine::sdl
