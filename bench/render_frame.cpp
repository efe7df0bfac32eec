// Draw cost of one frame with the software renderer: a 9 x 9 board of sprites and a HUD of 20 images
// and 10 labels, at the default window size.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

SpritePtr Egg(Rgba8 colour) {
    auto image = Image::Create(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const int dx = x - 48, dy = y - 52;
            if (dx * dx * 4 / 3 + dy * dy < 44 * 44) image->SetPixel(x, y, colour);
        }
    return Sprite::Create(image, 96);
}

void BuildScene() {
    auto& camera = CreateObject("Camera").AddComponent<Camera>();
    camera.Transform().SetPosition({4, -4, -10});
    camera.SetOrthographicSize(8);
    const Rgba8 colours[5] = {{230, 80, 80, 255}, {80, 200, 90, 255}, {80, 120, 230, 255}, {230, 200, 60, 255},
                              {190, 90, 220, 255}};
    SpritePtr eggs[5];
    for (int i = 0; i < 5; ++i) eggs[i] = Egg(colours[i]);
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            auto& square = CreateObject("Square");
            square.GetTransform().SetPosition({static_cast<float>(col), -static_cast<float>(row), 0});
            square.AddComponent<SpriteRenderer>().SetSprite(eggs[(row * 9 + col) % 5]);
        }

    auto& canvas = CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    SpritePtr panel = Sprite::Create(Image::Create(64, 64, {255, 255, 255, 200}));
    for (int i = 0; i < 20; ++i) {
        auto& image = CreateObject("Hud", &canvas).AddComponent<ui::Image>();
        image.SetSprite(panel);
        image.Rect().SetSizeDelta({200, 120});
        image.Rect().SetAnchoredPosition({-440.0f + 220.0f * static_cast<float>(i % 5), 860.0f - 130.0f * static_cast<float>(i / 5)});
    }
    for (int i = 0; i < 10; ++i) {
        auto& label = CreateObject("Text", &canvas).AddComponent<ui::Label>();
        label.SetText("Moves " + std::to_string(10 + i));
        label.SetFontSize(48);
        label.SetColor(Color::Black());
        label.Rect().SetSizeDelta({400, 80});
        label.Rect().SetAnchoredPosition({-270.0f + 540.0f * static_cast<float>(i % 2), -700.0f + 80.0f * static_cast<float>(i / 2)});
    }
}

void BM_DrawBoardAndHud(benchmark::State& state) {
    HeadlessHost host(HeadlessHost::Options{.screenWidth = kWidth, .screenHeight = kHeight});
    BuildScene();
    host.StepFrames(1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        SDL_FreeSurface(surface);
        return;
    }
    {
        sdl::SceneRenderer scene(renderer);
        scene.Draw(host.GetRuntime(), kWidth, kHeight);  // uploads textures and text once
        for (auto _ : state) {
            scene.Draw(host.GetRuntime(), kWidth, kHeight);
            SDL_RenderPresent(renderer);
        }
        const auto& stats = scene.LastFrame();
        state.SetLabel(std::to_string(stats.sprites) + " sprites, " + std::to_string(stats.images) + " images, " +
                       std::to_string(stats.labels) + " labels");
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawBoardAndHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
