#pragma once
// PCM sound held in memory: mono or stereo, float or 16-bit samples, at 44.1 or 48 kHz. The game makes
// its clips in code at start-up; a clip never changes once made, so players share it freely.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class SampleFormat { Float32, Int16 };

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Interleaved samples (left, right, left, … for stereo); floats in [-1, 1]. A clip that breaks these
    // rules throws std::invalid_argument naming it.
    static AudioClipPtr FromFloat(std::string name, int channels, int sampleRate, std::vector<float> samples);
    static AudioClipPtr FromInt16(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    // The same floats held as 16-bit samples, rounded to the nearest step of 1/32767 as the device's own
    // conversion would: half the memory, and no audible change on a 16-bit device.
    static AudioClipPtr FromFloatAsInt16(std::string name, int channels, int sampleRate, std::span<const float> samples);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    SampleFormat Format() const;
    std::size_t FrameCount() const;
    double Length() const;  // seconds

    // Raw interleaved sample bytes in the clip's own format.
    std::span<const std::uint8_t> Bytes() const;
    // The samples of an Int16 clip; empty for a float one.
    std::span<const std::int16_t> Int16Samples() const;
    // A process-unique number, so a backend can cache its own form of the clip.
    std::uint64_t Id() const { return _id; }

private:
    using Samples = std::variant<std::vector<float>, std::vector<std::int16_t>>;
    AudioClip(std::string name, int channels, int sampleRate, Samples samples);
    std::size_t SampleCount() const;

    std::string _name;
    int _channels;
    int _sampleRate;
    Samples _samples;
    std::uint64_t _id;
};

}  // namespace engine
