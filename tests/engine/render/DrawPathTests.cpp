#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/backends/sdl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr int kSide = 200;
const Rgba8 kYellow{240, 220, 30, 255};

// A 200 x 200 screen, 100 pixels per unit, with an SDL software renderer of its own.
class DrawPaths : public testing::Test {
protected:
    DrawPaths() : host(HeadlessHost::Options{.screenWidth = kSide, .screenHeight = kSide}) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        camera = &CreateObject("Camera").AddComponent<Camera>();
        camera->Transform().SetPosition({0, 0, -10});
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor(Color::Black());
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~DrawPaths() override {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    const sdl::SceneRenderer::Stats& Draw() {
        if (!scene) scene = std::make_unique<sdl::SceneRenderer>(renderer);
        scene->Draw(host.GetRuntime(), kSide, kSide);
        return scene->LastFrame();
    }
    SpriteRenderer& Sprite(Vector3 at) {
        auto& o = CreateObject("Sprite");
        o.GetTransform().SetPosition(at);
        auto& s = o.AddComponent<SpriteRenderer>();
        s.SetSprite(Sprite::Create(Image::Create(50, 50, kYellow), 100));
        return s;
    }

    HeadlessHost host;
    Camera* camera = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SceneRenderer> scene;
};

TEST_F(DrawPaths, RotatedSpriteCoversItsDiamondOnly) {
    auto& s = Sprite({0, 0, 0});
    s.Transform().SetLocalEulerAngles({0, 0, 45});
    s.Transform().SetLocalScale({2, 2, 1});  // a 100-pixel square turned into a diamond
    ImagePtr image = sdl::RenderToImage(host.GetRuntime(), kSide, kSide);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel(100, 100), kYellow);
    EXPECT_EQ(image->GetPixel(100, 40), kYellow) << "the diamond reaches 70 pixels up";
    EXPECT_EQ(image->GetPixel(55, 55), (Rgba8{0, 0, 0, 255})) << "the square's corner has turned away";
}

TEST_F(DrawPaths, TiltedCameraTurnsTheWorld) {
    Sprite({0.5f, 0, 0});
    camera->Transform().SetLocalEulerAngles({0, 0, 90});  // world +x now points down the screen
    ImagePtr image = sdl::RenderToImage(host.GetRuntime(), kSide, kSide);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel(100, 150), kYellow);
    EXPECT_NE(image->GetPixel(150, 100), kYellow);
}

TEST_F(DrawPaths, ParticlesDrawInTheWorldAndOnTheCanvas) {
    auto& world = CreateObject("Burst").AddComponent<ParticleSystem>();
    world.Config().burstCount = 8;
    auto& canvas = CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    auto& stars = CreateObject("Stars", &canvas).AddComponent<ParticleSystem>();
    stars.Config().burstCount = 5;
    world.Play();
    stars.Play();
    host.StepFrames(2);
    EXPECT_EQ(Draw().particles, 13);
    canvas.SetActive(false);
    EXPECT_EQ(Draw().particles, 8) << "a hidden canvas draws nothing";
}

TEST_F(DrawPaths, DisabledGraphicsAndEmptyLabelsAreNotDrawn) {
    auto& canvas = CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    auto& shown = CreateObject("Shown", &canvas).AddComponent<ui::Image>();
    auto& off = CreateObject("Off", &canvas).AddComponent<ui::Image>();
    off.SetEnabled(false);
    auto& label = CreateObject("Label", &canvas).AddComponent<ui::Label>();
    Sprite({0, 0, 0}).SetEnabled(false);
    auto stats = Draw();
    EXPECT_EQ(stats.images, 1);
    EXPECT_EQ(stats.labels, 0);
    EXPECT_EQ(stats.sprites, 0);
    label.SetText("7");
    shown.SetAlpha(0);  // fully transparent: skipped
    stats = Draw();
    EXPECT_EQ(stats.labels, 1);
    EXPECT_EQ(stats.images, 0);
}

TEST_F(DrawPaths, TexturesOfRemovedImagesAreFreed) {
    auto& s = Sprite({0, 0, 0});
    Draw();
    const std::size_t before = scene->CachedTextures();
    s.SetSprite(nullptr);
    Destroy(s.Object());
    host.StepFrames(1);
    Draw();
    EXPECT_EQ(scene->CachedTextures(), before - 1);
}

TEST_F(DrawPaths, NoCameraClearsToBlackAndStillDrawsTheUi) {
    camera->Object().SetActive(false);
    Sprite({0, 0, 0});
    auto& canvas = CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    CreateObject("Panel", &canvas).AddComponent<ui::Image>();
    const auto stats = Draw();
    EXPECT_EQ(stats.sprites, 0);
    EXPECT_EQ(stats.images, 1);
}

}  // namespace
