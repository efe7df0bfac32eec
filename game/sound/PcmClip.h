#pragma once
// A sound as plain PCM: interleaved float samples in [-1, 1].
#include <cstddef>
#include <vector>

namespace sound {

struct PcmClip {
    int sampleRate = 48000;
    int channels = 1;
    std::vector<float> samples;

    std::size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

}  // namespace sound
