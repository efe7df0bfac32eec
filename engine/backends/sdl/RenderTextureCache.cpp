#include "engine/backends/sdl/RenderTextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
constexpr int kDotSide = 32;

ImagePtr MakeDot() {
    auto dot = Image::Create(kDotSide, kDotSide);
    const float centre = (kDotSide - 1) * 0.5f;
    const float radius = kDotSide * 0.5f;
    for (int y = 0; y < kDotSide; ++y)
        for (int x = 0; x < kDotSide; ++x) {
            const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            // A one-pixel soft rim keeps small dots round.
            const float coverage = std::clamp(radius - d, 0.0f, 1.0f);
            dot->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(coverage * 255.0f + 0.5f)});
        }
    return dot;
}
}  // namespace

RenderTextureCache::RenderTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

RenderTextureCache::~RenderTextureCache() {
    for (auto& [id, entry] : _entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* RenderTextureCache::Get(const ImagePtr& image) {
    if (!image) return nullptr;
    Entry& entry = _entries[image->Id()];
    if (!entry.texture) {
        // ARGB8888 is the format SDL's software blitters have fast paths for.
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image->Width(),
                                          image->Height());
        if (!entry.texture) {
            if (!_reported) Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
            _reported = true;
            _entries.erase(image->Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.image = image;
        entry.version = image->Version() + 1;  // forces the first upload
    }
    if (entry.version != image->Version()) {
        _scratch.resize(static_cast<std::size_t>(image->Pitch()) * static_cast<std::size_t>(image->Height()));
        SDL_ConvertPixels(image->Width(), image->Height(), SDL_PIXELFORMAT_RGBA32, image->Data(), image->Pitch(),
                          SDL_PIXELFORMAT_ARGB8888, _scratch.data(), image->Pitch());
        SDL_UpdateTexture(entry.texture, nullptr, _scratch.data(), image->Pitch());
        entry.version = image->Version();
    }
    return entry.texture;
}

SDL_Texture* RenderTextureCache::Dot() {
    if (!_dot) _dot = MakeDot();
    return Get(_dot);
}

void RenderTextureCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
