#pragma once
// The finished form of a picture: straight-alpha RGBA8, rows top to bottom.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/art/Pixmap.h"

namespace art {

class Picture {
public:
    explicit Picture(const Pixmap& pixmap)
        : _width(pixmap.Width()), _height(pixmap.Height()), _pixels(pixmap.ToRgba8()) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::uint8_t* Data() const { return _pixels.data(); }
    int Pitch() const { return _width * 4; }

private:
    int _width, _height;
    std::vector<std::uint8_t> _pixels;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace art
