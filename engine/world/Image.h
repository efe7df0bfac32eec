#pragma once
// RGBA8 pixels made in code. Row 0 is the top row, as in PNG files and textures. Images are shared:
// sprites hold them by shared_ptr, and renderers cache one texture per image, keyed by its id.
//
// Pixel lifetime: an image made with a Maker holds no pixels until something reads them (Data() const,
// GetPixel), and may drop them again with ReleasePixels; the next read runs the maker once more. A
// renderer whose textures live on the device releases them after upload (see RenderTextureCache), so
// art that is drawn, or never drawn, costs no CPU memory. Writing to an image ends this: its pixels are
// then its own and stay. Not thread-safe: one thread at a time uses an image, reads included.
#include <cstdint>
#include <functional>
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
    // Writes Width() x Height() x 4 RGBA bytes into a zeroed buffer, the same bytes on every call.
    using Maker = std::function<void(std::uint8_t* rgba)>;

    // Throws std::invalid_argument for a side below 1 or above MaxSide.
    Image(int width, int height, Rgba8 fill = {});
    Image(Maker maker, int width, int height);
    static std::shared_ptr<Image> Create(int width, int height, Rgba8 fill = {});
    // An image that holds no pixels until they are read; throws std::invalid_argument for no maker.
    static std::shared_ptr<Image> Made(int width, int height, Maker maker);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Checked: a pixel outside the image throws RangeError.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 value);
    void Fill(Rgba8 value);

    // Raw RGBA bytes, rows top to bottom, made first when released. MutableData is for writing: it ends
    // the maker, so the pixels are kept from then on. Call MarkChanged after writing through it.
    const std::uint8_t* Data() const { return Pixels().data(); }
    std::uint8_t* MutableData();
    int Pitch() const { return _width * 4; }

    // True while the pixels are held; false for a made image not read yet or released.
    bool HoldsPixels() const { return !_pixels.empty(); }
    // Frees the pixels of an image that can make them again; does nothing to any other image.
    void ReleasePixels();
    bool CanRemake() const { return static_cast<bool>(_maker); }

    // Identity for caches (never reused, unlike an address) and a counter bumped by every change.
    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

private:
    std::size_t Offset(int x, int y) const;
    std::vector<std::uint8_t>& Pixels() const;
    std::vector<std::uint8_t>& OwnPixels();

    int _width, _height;
    Maker _maker;
    mutable std::vector<std::uint8_t> _pixels;  // for a made image, a cache of what its maker writes
    std::uint64_t _id;
    std::uint64_t _version = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
