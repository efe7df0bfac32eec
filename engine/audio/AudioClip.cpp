#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextId{1};

void CheckShape(const std::string& name, int channels, int sampleRate, std::size_t samples) {
    auto fail = [&](const std::string& why) {
        throw std::invalid_argument("Audio clip \"" + name + "\": " + why);
    };
    if (channels != 1 && channels != 2)
        fail("has " + std::to_string(channels) + " channels; only mono and stereo are supported.");
    if (sampleRate != 44100 && sampleRate != 48000)
        fail("has a sample rate of " + std::to_string(sampleRate) + " Hz; only 44100 and 48000 are supported.");
    if (samples % static_cast<std::size_t>(channels) != 0)
        fail(std::to_string(samples) + " samples do not divide into " + std::to_string(channels) + " channels.");
}

// A NaN or an infinity would reach an integer conversion, where it is undefined.
void CheckFinite(const std::string& name, std::span<const float> samples) {
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (!std::isfinite(samples[i]))
            throw std::invalid_argument("Audio clip \"" + name + "\": sample " + std::to_string(i) +
                                        " is not a finite number.");
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, Samples samples)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate), _samples(std::move(samples)),
      _id(g_nextId++) {}

AudioClipPtr AudioClip::FromFloat(std::string name, int channels, int sampleRate, std::vector<float> samples) {
    CheckShape(name, channels, sampleRate, samples.size());
    CheckFinite(name, samples);
    return AudioClipPtr(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

AudioClipPtr AudioClip::FromInt16(std::string name, int channels, int sampleRate,
                                  std::vector<std::int16_t> samples) {
    CheckShape(name, channels, sampleRate, samples.size());
    return AudioClipPtr(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

AudioClipPtr AudioClip::FromFloatAsInt16(std::string name, int channels, int sampleRate,
                                         std::span<const float> samples) {
    CheckShape(name, channels, sampleRate, samples.size());
    CheckFinite(name, samples);
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return AudioClipPtr(new AudioClip(std::move(name), channels, sampleRate, std::move(out)));
}

SampleFormat AudioClip::Format() const {
    return std::holds_alternative<std::vector<float>>(_samples) ? SampleFormat::Float32 : SampleFormat::Int16;
}

std::size_t AudioClip::SampleCount() const {
    return std::visit([](const auto& v) { return v.size(); }, _samples);
}

std::size_t AudioClip::FrameCount() const { return SampleCount() / static_cast<std::size_t>(_channels); }

double AudioClip::Length() const { return static_cast<double>(FrameCount()) / _sampleRate; }

std::span<const std::int16_t> AudioClip::Int16Samples() const {
    const auto* samples = std::get_if<std::vector<std::int16_t>>(&_samples);
    return samples ? std::span<const std::int16_t>(*samples) : std::span<const std::int16_t>();
}

std::span<const std::uint8_t> AudioClip::Bytes() const {
    return std::visit(
        [](const auto& v) {
            return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(v.data()),
                                                 v.size() * sizeof(v[0]));
        },
        _samples);
}

}  // namespace engine
