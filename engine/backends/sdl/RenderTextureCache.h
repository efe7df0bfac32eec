#pragma once
// One texture per engine image for one SDL renderer, re-uploaded when the image changes and freed
// once the image is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/world/Image.h"

namespace engine::sdl {

class RenderTextureCache {
public:
    explicit RenderTextureCache(SDL_Renderer* renderer);
    ~RenderTextureCache();
    RenderTextureCache(const RenderTextureCache&) = delete;
    RenderTextureCache& operator=(const RenderTextureCache&) = delete;

    // nullptr (and one logged error) when SDL cannot make the texture.
    SDL_Texture* Get(const ImagePtr& image);
    // A soft white dot, for particles.
    SDL_Texture* Dot();
    // Frees the textures of images that no longer exist.
    void Prune();
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Image> image;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
    };

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _entries;
    ImagePtr _dot;
    std::vector<std::uint8_t> _scratch;
    bool _reported = false;
};

}  // namespace engine::sdl
