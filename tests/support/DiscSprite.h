#pragma once
// A 64 x 64 picture of an opaque disc of radius 30 on a clear ground: the shape the mask tests cut with.
#include <cmath>

#include "engine/world/Image.h"
#include "engine/world/Sprite.h"

namespace testing_support {

inline engine::SpritePtr Disc() {
    auto pixels = engine::Image::Create(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (std::hypot(x - 31.5f, y - 31.5f) <= 30) pixels->SetPixel(x, y, {255, 255, 255, 255});
    return engine::Sprite::Create(pixels);
}

}  // namespace testing_support
