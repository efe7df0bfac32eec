#pragma once
// Draws a UI image with its inverse mask's hole cut out. SDL's renderers have no stencil, and the
// software one takes no custom blend modes, so the part of the image over the hole's bounding box is
// composed on the CPU into a texture of that box's size, made again only when something in it changes;
// the rest is the image's own drawing, clipped to the bands around the box.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace engine::ui {
class Image;
}

namespace engine::sdl {

class InverseMaskDrawing {
public:
    explicit InverseMaskDrawing(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~InverseMaskDrawing();
    InverseMaskDrawing(const InverseMaskDrawing&) = delete;
    InverseMaskDrawing& operator=(const InverseMaskDrawing&) = delete;

    // color is the image's final colour (tint and group alpha applied); drawPlain draws the image as
    // usual and is called once for each band around the hole, under a clip rect. The screen is
    // width x height pixels.
    void Draw(const ui::Image& image, Color color, const ui::Image& shape, int width, int height,
              const std::function<void()>& drawPlain);
    // Frees the textures of holes that were not drawn since the last call.
    void EndFrame();

private:
    // Everything the composed box depends on.
    struct Key {
        std::array<float, 20> geometry{};  // both rects' corners, the colour
        std::array<std::uint64_t, 4> pixels{};  // both sprites' image id and version
        SDL_Rect box{};
        bool operator==(const Key& o) const;
    };
    struct Hole {
        Key key;
        SDL_Texture* texture = nullptr;
    };

    SDL_Texture* Compose(Hole& hole, const ui::Image& image, Color color, const ui::Image& shape, int height);
    void DrawBands(SDL_Rect box, int width, int height, const std::function<void()>& drawPlain);

    SDL_Renderer* _renderer;
    std::vector<Hole> _holes;  // in the order they are drawn in a frame
    std::size_t _next = 0;
    std::vector<std::uint32_t> _scratch;
    bool _reported = false;
};

}  // namespace engine::sdl
