/*
 * Stores an image's pixels either as its own buffer or as a cache that a maker can fill again.
 * Reads go through Pixels, which runs the maker when the buffer is empty; writes go through
 * OwnPixels, which also drops the maker, so ReleasePixels can no longer discard what was written.
 * SetPixel and Fill raise the version themselves, while MutableData leaves that to its caller.
 */
#include "engine/world/Image.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/core/Errors.h"

namespace engine {
namespace {
// Atomic, so images constructed on different threads still get distinct ids.
std::atomic<std::uint64_t> g_nextId{1};

// Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5, then 128. The clamp
// keeps the result within 0 to 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

int CheckedSide(int side, const char* what) {
    if (side < 1 || side > Image::MaxSide)
        throw std::invalid_argument(std::string("Image ") + what + " must lie in 1.." + std::to_string(Image::MaxSide) +
                                    ", not " + std::to_string(side) + ".");
    return side;
}
}  // namespace

Rgba8 Rgba8::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The sides are checked in the initializers, before _pixels is sized from them, so a bad side
// throws without allocating.
Image::Image(int width, int height, Rgba8 fill)
    : _width(CheckedSide(width, "width")),
      _height(CheckedSide(height, "height")),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4),
      _id(g_nextId.fetch_add(1)) {
    Fill(fill);
}

Image::Image(Maker maker, int width, int height)
    : _width(CheckedSide(width, "width")),
      _height(CheckedSide(height, "height")),
      _maker(std::move(maker)),
      _id(g_nextId.fetch_add(1)) {
    if (!_maker) throw std::invalid_argument("An image's maker must not be empty.");
}

std::shared_ptr<Image> Image::Create(int width, int height, Rgba8 fill) {
    return std::make_shared<Image>(width, height, fill);
}

std::shared_ptr<Image> Image::Made(int width, int height, Maker maker) {
    return std::make_shared<Image>(std::move(maker), width, height);
}

// Making or releasing leaves the version alone: the maker gives the same pixels each time.
std::vector<std::uint8_t>& Image::Pixels() const {
    if (_pixels.empty() && _maker) {
        std::vector<std::uint8_t> made(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
        _maker(made.data());  // kept only once whole: a maker that throws leaves the image released
        _pixels = std::move(made);
    }
    return _pixels;
}

std::vector<std::uint8_t>& Image::OwnPixels() {
    // Must come before the maker is cleared: a released image would otherwise have nothing left to
    // fill its buffer. If the maker throws, it stays in place.
    Pixels();
    _maker = nullptr;
    return _pixels;
}

std::uint8_t* Image::MutableData() { return OwnPixels().data(); }

void Image::ReleasePixels() {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    if (_maker) std::vector<std::uint8_t>().swap(_pixels);
}

std::size_t Image::Offset(int x, int y) const {
    if (x < 0 || x >= _width) throw RangeError("image x", x, _width);
    if (y < 0 || y >= _height) throw RangeError("image y", y, _height);
    // Four bytes a pixel, row by row: in an image 10 wide, x 3 and y 2 give (20 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
}

Rgba8 Image::GetPixel(int x, int y) const {
    const std::size_t at = Offset(x, y);
    const std::uint8_t* p = &Pixels()[at];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 v) {
    const std::size_t at = Offset(x, y);  // checked before the pixels are made and kept
    std::uint8_t* p = &OwnPixels()[at];
    p[0] = v.r, p[1] = v.g, p[2] = v.b, p[3] = v.a;
    ++_version;
}

void Image::Fill(Rgba8 v) {
    std::vector<std::uint8_t>& pixels = OwnPixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = v.r, pixels[i + 1] = v.g, pixels[i + 2] = v.b, pixels[i + 3] = v.a;
    }
    ++_version;
}

}  // namespace engine
