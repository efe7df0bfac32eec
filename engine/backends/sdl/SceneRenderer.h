#pragma once
// Draws a runtime's frame into an SDL renderer: the world through the main camera (sprites and
// particles by z, smaller z in front), then the UI overlay canvas by canvas. Textures are cached per
// engine image for the renderer's lifetime, so keep one SceneRenderer per SDL_Renderer.
#include <memory>

struct SDL_Renderer;

namespace engine {
class Runtime;
}

namespace engine::sdl {

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the renderer's current target, taken to be width x height pixels; engine::Screen has
    // that size while drawing. Does not present.
    void Draw(Runtime& runtime, int width, int height);
    // Draws only when the frame would differ from the one this call drew last (anything moved,
    // changed colour, text or pixels, or the size changed); false, with the target untouched, when not.
    bool DrawIfChanged(Runtime& runtime, int width, int height);
    // The next DrawIfChanged draws: the target's pixels were lost (an exposed window, a reset device).
    void Invalidate();

    struct Stats {
        int sprites = 0, particles = 0, images = 0, labels = 0;
    };
    const Stats& LastFrame() const;
    std::size_t CachedTextures() const;
    // Copies of art at the size it was drawn at in the last frame (see RenderTextureCache::GetSized).
    std::size_t SizedCopies() const;

private:
    bool Render(Runtime& runtime, int width, int height, bool skipUnchanged);
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::sdl
