#pragma once
// A clip played straight from its own samples, so the mixer holds no converted copy of it. The channel
// plays a short silent carrier chunk, over and over; a channel effect (run by the mixer on its audio
// thread, before the channel's volume is applied) overwrites that silence with the clip, spread over the
// device's channels, carrying on from where the last block stopped. A loop wraps at the clip's end; a
// one-shot is silent after it, for the rest of the carrier's last pass.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine::sdl {

class ClipReader {
public:
    // The clip must fit (see Fits).
    ClipReader(AudioClipPtr clip, int deviceChannels, bool loop);

    // Whether a clip plays this way on a 16-bit device of that rate and channel count: 16-bit at the
    // device's rate, not empty, and mono or of the device's channel count.
    static bool Fits(const AudioClip& clip, int deviceRate, int deviceChannels);

    // Fills `out`, interleaved device frames, with the clip's next frames.
    void Fill(std::span<std::int16_t> out);

private:
    AudioClipPtr _clip;  // kept alive while the mixer reads it
    std::span<const std::int16_t> _samples;
    std::size_t _clipChannels;
    std::size_t _deviceChannels;
    std::size_t _frames;
    bool _loop;
    std::size_t _next = 0;  // the clip frame the next block starts at
};

}  // namespace engine::sdl
