#include "engine/backends/sdl/Screenshot.h"

#include <SDL.h>

#include "engine/backends/sdl/Png.h"
#include "engine/backends/sdl/SceneRenderer.h"

namespace engine::sdl {
namespace {
void SetError(std::string* error, const std::string& what) {
    if (error) *error = what;
}
}  // namespace

ImagePtr RenderToImage(Runtime& runtime, int width, int height, std::string* error) {
    if (width < 1 || height < 1 || width > Image::MaxSide || height > Image::MaxSide) {
        SetError(error, "A screenshot's size must lie in 1.." + std::to_string(Image::MaxSide) + ", not " +
                            std::to_string(width) + " x " + std::to_string(height) + ".");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        SetError(error, std::string("Cannot make the screenshot surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SetError(error, std::string("Cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SceneRenderer scene(renderer);
        scene.Draw(runtime, width, height);
        SDL_RenderPresent(renderer);
    }
    auto image = Image::Create(width, height);
    SDL_LockSurface(surface);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                      image->MutableData(), image->Pitch());
    SDL_UnlockSurface(surface);
    image->MarkChanged();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return image;
}

bool RenderToPng(Runtime& runtime, int width, int height, const std::string& path, std::string* error) {
    ImagePtr image = RenderToImage(runtime, width, height, error);
    return image && WritePng(*image, path, error);
}

}  // namespace engine::sdl
