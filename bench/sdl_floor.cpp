// The floor every SDL2 game pays: the game's window and renderer, SDL_ttf with DejaVu, SDL_mixer, and
// frames that show one line of text, the least a game draws (and what makes a GL driver build its textured
// path). --texture adds one full-window texture; --blank draws nothing at all. bench-window runs it beside
// the game.
//   bench-sdl-floor [--frames N] [--texture | --blank]
// Prints the steady-clock time of the first present, as the game does with --frames.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/backends/sdl/RenderText.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

long long SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A texture the size of the window, so that each frame blends every pixel once.
SDL_Texture* FullWindowTexture(SDL_Renderer* renderer) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (!texture) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[static_cast<std::size_t>(y) * kWidth + x] = 0xE0000000u | static_cast<Uint32>(x * 255 / kWidth) << 16 |
                                                                static_cast<Uint32>(y * 255 / kHeight) << 8 | 0x80u;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* TextLine(SDL_Renderer* renderer, TTF_Font* font) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Level 1", SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 1;
    bool drawTexture = false, drawText = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--texture")) drawTexture = true;
        else if (!std::strcmp(argv[i], "--blank")) drawText = false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench-sdl-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        std::fprintf(stderr, "bench-sdl-floor: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(engine::sdl::RenderText::FontPath, 32);
    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) == 0;
    SDL_Texture* texture = drawTexture ? FullWindowTexture(renderer) : nullptr;
    SDL_Texture* text = drawText && font ? TextLine(renderer, font) : nullptr;
    SDL_Rect textRect{24, 24, 0, 0};
    if (text) SDL_QueryTexture(text, nullptr, nullptr, &textRect.w, &textRect.h);

    const auto period = std::chrono::duration<double>(1.0 / 60);
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        if (text) SDL_RenderCopy(renderer, text, nullptr, &textRect);
        SDL_RenderPresent(renderer);
        if (frame == 0) std::printf("first_present_ns=%lld\n", SteadyNanos());
        std::fflush(stdout);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        std::this_thread::sleep_until(next);
    }
    if (texture) SDL_DestroyTexture(texture);
    if (text) SDL_DestroyTexture(text);
    if (audio) Mix_CloseAudio();
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
