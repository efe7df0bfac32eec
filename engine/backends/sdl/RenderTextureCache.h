#pragma once
// One texture per engine image for one SDL renderer, re-uploaded when the image changes and freed
// once a drawn frame does not use it (art at rest draws through its copies); and copies of images at
// the pixel size they are drawn at, so that art at rest is blitted without scaling.
//
// Who keeps an image's CPU pixels depends on where textures live:
// - Software: the pixels stay, since sized copies are made from them whenever a drawn size changes.
// - Device (GPU, llvmpipe): no copies; once a texture is filled, an image that can make its pixels
//   again (Image::Made) releases them. They come back when something reads them: a new upload after
//   the texture was freed or the image changed, a mask or hit test sampling it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/world/Image.h"

namespace engine::sdl {

class RenderTextureCache {
public:
    enum class Mode { Software, Device };

    // The mode from the renderer: Software for SDL's software renderer, else Device.
    explicit RenderTextureCache(SDL_Renderer* renderer);
    RenderTextureCache(SDL_Renderer* renderer, Mode mode);
    ~RenderTextureCache();
    RenderTextureCache(const RenderTextureCache&) = delete;
    RenderTextureCache& operator=(const RenderTextureCache&) = delete;

    // nullptr (and one logged error) when SDL cannot make the texture.
    SDL_Texture* Get(const ImagePtr& image);
    // The image scaled to width x height pixels, for an unscaled blit; nullptr (draw Get's texture
    // scaled) for its own size, or for a size first asked for in this frame: a sprite whose size
    // changes every frame gets no copy. Copies not drawn in a frame are freed at its end. Only a
    // software renderer gets copies.
    // part, when given, is the rect of the image to copy (a slice of a nine-patch), else the whole.
    SDL_Texture* GetSized(const ImagePtr& image, const SDL_Rect* part, int width, int height);
    // A soft white dot, for particles.
    SDL_Texture* Dot();
    // Called once a frame is drawn: frees the textures and the sized copies that frame did not draw.
    void Prune();
    std::size_t Count() const { return _entries.size(); }
    std::size_t SizedCount() const;
    // True for an image whose every pixel is opaque, worked out once per image version: its textures
    // (and their stretched copies) drawn at full alpha need no blending, which the software blitters
    // skip as a plain copy.
    bool IsOpaque(const ImagePtr& image);
    // Textures made or filled so far: a texture's address alone does not tell its pixels.
    std::uint64_t Uploads() const { return _uploads; }

private:
    struct SizedKey {
        std::uint64_t image;
        int width, height;
        int partX, partY, partWidth, partHeight;  // the rect of the image copied
        bool operator==(const SizedKey&) const = default;
    };
    struct SizedKeyHash {
        std::size_t operator()(const SizedKey& k) const noexcept {
            const std::uint64_t size = static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height);
            const std::uint64_t part = static_cast<std::uint64_t>(k.partX) << 48 ^ static_cast<std::uint64_t>(k.partY) << 32 ^
                                       static_cast<std::uint64_t>(k.partWidth) << 16 ^ static_cast<std::uint32_t>(k.partHeight);
            return std::hash<std::uint64_t>{}(k.image * 0x9E3779B97F4A7C15ull ^ size ^ part * 0xC2B2AE3D27D4EB4Full);
        }
    };
    struct SizedEntry {
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;  // made when the size is asked for a second time
        bool made = false;
        std::uint64_t lastFrame = 0;
    };

    // nullptr and one logged error when SDL cannot make it.
    SDL_Texture* MakeTexture(int width, int height, Uint32 format);
    // The image's pixels in the textures' format, in _scratch.
    void ConvertToScratch(const Image& image);
    SDL_Texture* MakeSized(const ImagePtr& image, const SDL_Rect& part, int width, int height);

    struct Entry {
        std::weak_ptr<Image> image;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };
    // Fills the entry's texture from the image; in Device mode the image then releases its pixels.
    void Upload(Entry& entry, const ImagePtr& image);
    struct Opacity {
        std::weak_ptr<Image> image;
        std::uint64_t version = 0;
        bool opaque = false;
    };

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _entries;
    std::unordered_map<SizedKey, SizedEntry, SizedKeyHash> _sized;
    std::uint64_t _frame = 1;
    std::uint64_t _uploads = 0;
    std::unordered_map<std::uint64_t, Opacity> _opacity;  // by image id
    ImagePtr _dot;
    std::vector<std::uint8_t> _scratch;
    bool _reported = false;
    Mode _mode;
    // Of full-size textures. Sized copies are ARGB8888, the format SDL's software blitters have fast paths for.
    Uint32 _fullFormat = SDL_PIXELFORMAT_ARGB8888;
};

}  // namespace engine::sdl
