#pragma once
// A float RGBA canvas the painter draws into. Colours are kept premultiplied so that layered soft edges
// blend without dark fringes; conversion to straight-alpha RGBA8 happens once, at the end.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/Image.h"

namespace art {

// Premultiplied colour: r, g, b are already scaled by a.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
    static Premul From(engine::Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
};

class Pixmap {
public:
    static constexpr int MaxSide = 4096;

    // Throws std::invalid_argument for a side below 1 or above MaxSide.
    Pixmap(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Checked: a pixel outside the canvas throws engine::RangeError.
    Premul& At(int x, int y);
    const Premul& At(int x, int y) const;
    // Unchecked, for the painter's inner loops, which clip to the canvas first.
    Premul& Raw(int x, int y) { return _pixels[static_cast<std::size_t>(y) * _width + x]; }
    const Premul& Raw(int x, int y) const { return _pixels[static_cast<std::size_t>(y) * _width + x]; }

    // Straight-alpha colour of one pixel (transparent pixels read as clear black).
    engine::Color ColorAt(int x, int y) const;

    // Straight-alpha RGBA8 bytes, rows top to bottom, 4 bytes a pixel.
    std::vector<std::uint8_t> ToRgba8() const;
    void WriteRgba8(std::uint8_t* out) const;  // Width() × Height() × 4 bytes

    // A smaller copy (each side at most this one's), for icons that repeat a bigger picture.
    Pixmap Downscaled(int width, int height) const;

    // The canvas turned a quarter clockwise (a right-pointing picture then points down).
    Pixmap RotatedClockwise() const;

private:
    void Check(int x, int y) const;

    int _width, _height;
    std::vector<Premul> _pixels;
};

// The picture as an engine image (straight alpha, as textures expect) that runs make when its pixels
// are first read, and again after they are released. make must give a width x height pixmap: any other
// size is logged and leaves the image clear.
engine::ImagePtr MadeImage(int width, int height, std::function<Pixmap()> make);

}  // namespace art
