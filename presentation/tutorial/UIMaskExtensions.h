#pragma once
// The spotlight's two hole operations called on the UI image they spotlight. Each forwards to the
// controller's instance, and only while the engine runs; without a controller in the scene the lookup
// logs its error and nothing else happens.
#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace Kelo {

struct UIMaskExtensions {
    static void SetMaskToImage(engine::ui::Image& image, std::function<void()> onClick, bool closeOnClick = true,
                               bool sizeAsSquare = false);
    static void SetMaskToCircle(engine::ui::Image& image, std::function<void()> onClick, engine::Vector2 size,
                                bool closeOnClick = true);
    static void SetMaskToCircle(engine::ui::Image& image, std::function<void()> onClick, engine::Vector2 size,
                                engine::Vector2 positionOffset, bool closeOnClick = true);
};

}  // namespace Kelo
