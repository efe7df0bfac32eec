#include "engine/backends/sdl/InverseMaskDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InverseMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::sdl {
namespace {

constexpr std::uint64_t kNoSprite = std::numeric_limits<std::uint64_t>::max();

void AddCorners(const ui::Image& image, float*& out) {
    Vector3 corners[4];
    image.Object().GetComponent<ui::RectTransform>()->GetWorldCorners(corners);
    for (const Vector3& c : corners) {
        *out++ = c.x;
        *out++ = c.y;
    }
}

void AddSprite(const ui::Image& image, std::uint64_t*& out) {
    const SpritePtr& sprite = image.GetSprite();
    *out++ = sprite ? sprite->GetImage()->Id() : kNoSprite;
    *out++ = sprite ? sprite->GetImage()->Version() : 0;
}

std::uint32_t Argb(Color c) {
    const auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.a) << 24 | b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

// The shape's box in SDL pixels (y down), within the screen; empty when it is off screen.
SDL_Rect HoleBox(const ui::Image& shape, int width, int height) {
    const ui::Rect b = ui::ImageSampler(shape).Bounds();
    const auto floorInt = [](float v) { return static_cast<int>(std::floor(v)); };
    const auto ceilInt = [](float v) { return static_cast<int>(std::ceil(v)); };
    const int x0 = std::clamp(floorInt(b.x), 0, width), x1 = std::clamp(ceilInt(b.x + b.width), 0, width);
    const float h = static_cast<float>(height);
    const int y0 = std::clamp(floorInt(h - (b.y + b.height)), 0, height), y1 = std::clamp(ceilInt(h - b.y), 0, height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

bool InverseMaskDrawing::Key::operator==(const Key& o) const {
    return geometry == o.geometry && pixels == o.pixels && box.x == o.box.x && box.y == o.box.y && box.w == o.box.w &&
           box.h == o.box.h;
}

InverseMaskDrawing::~InverseMaskDrawing() {
    for (Hole& hole : _holes)
        if (hole.texture) SDL_DestroyTexture(hole.texture);
}

void InverseMaskDrawing::Draw(const ui::Image& image, Color color, const ui::Image& shape, int width, int height,
                              const std::function<void()>& drawPlain) {
    const SDL_Rect box = HoleBox(shape, width, height);
    if (box.w == 0 || box.h == 0) {
        drawPlain();
        return;
    }
    DrawBands(box, width, height, drawPlain);
    if (_next == _holes.size()) _holes.emplace_back();
    Hole& hole = _holes[_next++];
    Key key;
    float* g = key.geometry.data();
    AddCorners(image, g);
    AddCorners(shape, g);
    *g++ = color.r, *g++ = color.g, *g++ = color.b, *g++ = color.a;
    std::uint64_t* p = key.pixels.data();
    AddSprite(image, p);
    AddSprite(shape, p);
    key.box = box;
    if (!hole.texture || !(hole.key == key)) {
        hole.key = key;
        if (!Compose(hole, image, color, shape, height)) return;
    }
    SDL_RenderCopy(_renderer, hole.texture, nullptr, &box);
}

SDL_Texture* InverseMaskDrawing::Compose(Hole& hole, const ui::Image& image, Color color, const ui::Image& shape,
                                         int height) {
    const SDL_Rect box = hole.key.box;
    int w = 0, h = 0;
    if (hole.texture) SDL_QueryTexture(hole.texture, nullptr, nullptr, &w, &h);
    if (w != box.w || h != box.h) {
        if (hole.texture) SDL_DestroyTexture(hole.texture);
        hole.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, box.w, box.h);
        if (!hole.texture) {
            if (!_reported) Log::Error(std::string("Cannot make the texture of a masked image: ") + SDL_GetError());
            _reported = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(hole.texture, SDL_BLENDMODE_BLEND);
    }
    const ui::ImageSampler picture(image), cut(shape);
    _scratch.resize(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h));
    for (int j = 0; j < box.h; ++j)
        for (int i = 0; i < box.w; ++i) {
            // Each pixel's centre, in the engine's screen space (y up).
            const Vector2 at{static_cast<float>(box.x + i) + 0.5f,
                             static_cast<float>(height - (box.y + j)) - 0.5f};
            const Color s = picture.Sample(at);
            const Color out{color.r * s.r, color.g * s.g, color.b * s.b, color.a * s.a * (1 - cut.Alpha(at))};
            _scratch[static_cast<std::size_t>(j) * static_cast<std::size_t>(box.w) + static_cast<std::size_t>(i)] =
                Argb(out);
        }
    SDL_UpdateTexture(hole.texture, nullptr, _scratch.data(), box.w * 4);
    return hole.texture;
}

void InverseMaskDrawing::DrawBands(SDL_Rect box, int width, int height, const std::function<void()>& drawPlain) {
    const bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_Rect previous{};
    SDL_RenderGetClipRect(_renderer, &previous);
    const SDL_Rect bands[4] = {
        {0, 0, width, box.y},                                  // above
        {0, box.y + box.h, width, height - box.y - box.h},     // below
        {0, box.y, box.x, box.h},                              // left
        {box.x + box.w, box.y, width - box.x - box.w, box.h},  // right
    };
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) continue;
        SDL_RenderSetClipRect(_renderer, &band);
        drawPlain();
    }
    SDL_RenderSetClipRect(_renderer, clipped ? &previous : nullptr);
}

void InverseMaskDrawing::EndFrame() {
    for (std::size_t i = _next; i < _holes.size(); ++i)
        if (_holes[i].texture) SDL_DestroyTexture(_holes[i].texture);
    _holes.resize(std::min(_next, _holes.size()));
    _next = 0;
}

}  // namespace engine::sdl
