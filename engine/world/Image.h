#pragma once
// RGBA8 pixels made in code. Row 0 is the top row, as in PNG files and textures. Images are shared:
// sprites hold them by shared_ptr, and renderers cache one texture per image, keyed by its id.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
    static Rgba8 FromColor(Color c);
};

class Image {
public:
    static constexpr int MaxSide = 8192;

    // Throws std::invalid_argument for a side below 1 or above MaxSide.
    Image(int width, int height, Rgba8 fill = {});
    static std::shared_ptr<Image> Create(int width, int height, Rgba8 fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Checked: a pixel outside the image throws RangeError.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 value);
    void Fill(Rgba8 value);

    // Raw RGBA bytes, rows top to bottom. Call MarkChanged after writing through Data().
    std::uint8_t* Data() { return _pixels.data(); }
    const std::uint8_t* Data() const { return _pixels.data(); }
    int Pitch() const { return _width * 4; }

    // Identity for caches (never reused, unlike an address) and a counter bumped by every change.
    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

private:
    std::size_t Offset(int x, int y) const;

    int _width, _height;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _id;
    std::uint64_t _version = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
