#include "engine/backends/sdl/RenderTextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
constexpr int kDotSide = 32;
// Larger copies than this are not kept: such art is drawn scaled, as it comes.
constexpr long long kMaxSizedPixels = 4096LL * 4096LL;
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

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

using Mode = RenderTextureCache::Mode;

bool AllOpaque(const Image& image) {
    const std::uint8_t* data = image.Data();
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * image.Pitch();
        for (int x = 0; x < image.Width(); ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

Mode ModeOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A GPU (or llvmpipe) scales as fast as it copies, and each texture there costs far more memory.
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return software ? Mode::Software : Mode::Device;
}

bool TakesNatively(SDL_Renderer* renderer, Uint32 format) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, format) !=
           info.texture_formats + info.num_texture_formats;
}
}  // namespace

RenderTextureCache::RenderTextureCache(SDL_Renderer* renderer) : RenderTextureCache(renderer, ModeOf(renderer)) {}

RenderTextureCache::RenderTextureCache(SDL_Renderer* renderer, Mode mode) : _renderer(renderer), _mode(mode) {
    // A device texture in the image's own byte order is filled straight from the image, with no
    // converted copy beside it; software keeps the format its blitters have fast paths for.
    if (mode == Mode::Device && TakesNatively(renderer, SDL_PIXELFORMAT_RGBA32)) _fullFormat = SDL_PIXELFORMAT_RGBA32;
}

RenderTextureCache::~RenderTextureCache() {
    for (auto& [id, entry] : _entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : _sized)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

bool RenderTextureCache::IsOpaque(const ImagePtr& image) {
    Opacity& known = _opacity[image->Id()];
    // Pixels made for this stay until an upload releases them: art found hidden under a cover is
    // usually shown later, and painting it again then would cost more than the pixels held meanwhile.
    if (known.image.expired() || known.version != image->Version())
        known = {image, image->Version(), AllOpaque(*image)};
    return known.opaque;
}

void RenderTextureCache::ConvertToScratch(const Image& image) {
    _scratch.resize(static_cast<std::size_t>(image.Pitch()) * static_cast<std::size_t>(image.Height()));
    SDL_ConvertPixels(image.Width(), image.Height(), SDL_PIXELFORMAT_RGBA32, image.Data(), image.Pitch(),
                      kTextureFormat, _scratch.data(), image.Pitch());
}

SDL_Texture* RenderTextureCache::MakeTexture(int width, int height, Uint32 format) {
    SDL_Texture* texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        if (!_reported) Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
        _reported = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* RenderTextureCache::Get(const ImagePtr& image) {
    if (!image) return nullptr;
    Entry& entry = _entries[image->Id()];
    if (!entry.texture) {
        entry.texture = MakeTexture(image->Width(), image->Height(), _fullFormat);
        if (!entry.texture) {
            _entries.erase(image->Id());
            return nullptr;
        }
        entry.image = image;
        entry.version = image->Version() + 1;  // forces the first upload
    }
    entry.lastFrame = _frame;
    if (entry.version != image->Version()) Upload(entry, image);
    return entry.texture;
}

void RenderTextureCache::Upload(Entry& entry, const ImagePtr& image) {
    if (_fullFormat == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(entry.texture, nullptr, image->Data(), image->Pitch());
    } else {
        ConvertToScratch(*image);
        SDL_UpdateTexture(entry.texture, nullptr, _scratch.data(), image->Pitch());
    }
    IsOpaque(image);  // learnt while the pixels are at hand, before a device upload releases them
    entry.version = image->Version();
    ++_uploads;
    if (_mode == Mode::Device) {
        // The texture now holds the pixels; the image makes them again if anything reads them.
        image->ReleasePixels();
        std::vector<std::uint8_t>().swap(_scratch);
    }
}

SDL_Texture* RenderTextureCache::GetSized(const ImagePtr& image, const SDL_Rect* part, int width, int height) {
    if (_mode != Mode::Software || !image || width <= 0 || height <= 0) return nullptr;
    const SDL_Rect whole{0, 0, image->Width(), image->Height()};
    const SDL_Rect from = part ? *part : whole;
    if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x + from.w > whole.w || from.y + from.h > whole.h)
        return nullptr;  // not a part of the image: drawn as it comes
    if ((width == from.w && height == from.h) || static_cast<long long>(width) * height > kMaxSizedPixels)
        return nullptr;
    const SizedKey key{image->Id(), width, height, from.x, from.y, from.w, from.h};
    auto [it, added] = _sized.try_emplace(key);
    SizedEntry& entry = it->second;
    entry.lastFrame = _frame;
    if (added) return nullptr;
    if (entry.made && entry.version == image->Version()) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = MakeSized(image, from, width, height);
    entry.version = image->Version();
    entry.made = true;  // a failed copy is not tried again for this version
    return entry.texture;
}

SDL_Texture* RenderTextureCache::MakeSized(const ImagePtr& image, const SDL_Rect& part, int width, int height) {
    ConvertToScratch(*image);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(_scratch.data(), image->Width(), image->Height(), 32,
                                                             image->Pitch(), kTextureFormat);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
    SDL_Texture* texture = nullptr;
    // The linear stretch SDL's own scaled blit makes, so the copy draws the very pixels a scaled blit would.
    if (source && scaled && SDL_SoftStretchLinear(source, &part, scaled, nullptr) == 0) {
        texture = MakeTexture(width, height, kTextureFormat);
        if (texture) SDL_UpdateTexture(texture, nullptr, scaled->pixels, scaled->pitch);
        ++_uploads;
    }
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(source);
    return texture;
}

SDL_Texture* RenderTextureCache::Dot() {
    if (!_dot) _dot = MakeDot();
    return Get(_dot);
}

void RenderTextureCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastFrame != _frame || it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_opacity, [](const auto& item) { return item.second.image.expired(); });
    // A copy not drawn this frame goes: its sprite moved, changed size or is gone, or the window resized.
    std::erase_if(_sized, [this](auto& item) {
        if (item.second.lastFrame == _frame) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        return true;
    });
    ++_frame;
}

std::size_t RenderTextureCache::SizedCount() const {
    return static_cast<std::size_t>(
        std::count_if(_sized.begin(), _sized.end(), [](const auto& item) { return item.second.texture != nullptr; }));
}

}  // namespace engine::sdl
