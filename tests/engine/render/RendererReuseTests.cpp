#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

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

constexpr int kWidth = 240, kHeight = 320;

// Soft-edged art, so that a stretch other than SDL's own linear one would show.
SpritePtr Blob(int side, Rgba8 colour) {
    auto image = Image::Create(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int d = std::abs(x - side / 2) + std::abs(y - side / 2);
            const auto a = static_cast<std::uint8_t>(std::max(0, 255 - d * 255 / side));
            image->SetPixel(x, y, {colour.r, static_cast<std::uint8_t>((x * 255) / side), colour.b, a});
        }
    return Sprite::Create(image, side);
}

// Sprites shown smaller and larger than their art, mirrored, half off the screen, and a stretched UI
// image, drawn frame after frame into one software renderer.
class SizedArt : public testing::Test {
public:
    SizedArt() : host(HeadlessHost::Options{.screenWidth = kWidth, .screenHeight = kHeight}) {
        auto& cam = CreateObject("Camera").AddComponent<Camera>();
        cam.Transform().SetPosition({0, 0, -10});
        cam.SetOrthographicSize(1.6f);  // 100 pixels per unit
        Place(Blob(96, {200, 0, 40, 255}), {-0.5f, 0.8f, 0}, 0.63f);
        Place(Blob(40, {20, 0, 220, 255}), {0.5f, 0.8f, 0}, 1.7f).SetFlipX(true);
        Place(Blob(64, {240, 0, 0, 255}), {1.1f, -0.5f, 0}, 0.9f);  // crosses the right edge
        moving = &Place(Blob(80, {0, 0, 90, 255}), {-0.4f, -0.6f, 0}, 0.5f);
        auto& canvas = CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        auto& image = CreateObject("Panel", &canvas).AddComponent<ui::Image>();
        image.SetSprite(Blob(32, {90, 0, 160, 255}));
        image.Rect().SetSizeDelta({150, 57});
        panel = &image;
        auto& card = CreateObject("Card", &canvas).AddComponent<ui::Image>();
        card.SetSprite(Sprite::Create(Blob(48, {30, 0, 200, 255})->GetImage(), 100, {0.5f, 0.5f}, SpriteBorder::All(12)));
        card.SetType(ui::ImageType::Sliced);
        card.Rect().SetSizeDelta({130, 90});
        card.Rect().SetAnchoredPosition({0, -90});
        label = &CreateObject("Label", &canvas).AddComponent<ui::Label>();
        label->SetText("7 moves");
        label->SetFontSize(30);
        label->Rect().SetSizeDelta({200, 40});
        host.StepFrames(1);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        scene = std::make_unique<sdl::SceneRenderer>(renderer);
    }
    ~SizedArt() override {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SpriteRenderer& Place(SpritePtr sprite, Vector3 at, float scale) {
        auto& o = CreateObject("Sprite");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetLocalScale(Vector3::One() * scale);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(std::move(sprite));
        return r;
    }

    std::vector<std::uint8_t> Draw(int width = kWidth, int height = kHeight) {
        scene->Draw(host.GetRuntime(), width, height);
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        return {pixels, pixels + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h};
    }

    HeadlessHost host;
    SpriteRenderer* moving = nullptr;
    ui::Image* panel = nullptr;
    ui::Label* label = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SceneRenderer> scene;
};

TEST_F(SizedArt, CopiesAtTheDrawnSizeDrawTheSamePixelsAsScaledBlits) {
    const auto scaled = Draw();
    EXPECT_EQ(scene->SizedCopies(), 0u) << "a size seen once gets no copy";
    const auto copied = Draw();
    EXPECT_EQ(scene->SizedCopies(), 5u + 9u) << "and each piece of the sliced card, drawn scaled by the canvas";
    EXPECT_TRUE(scaled == copied) << "the copies must not change a pixel";
}

TEST_F(SizedArt, ArtChangingSizeEveryFrameGetsNoCopyAndOldSizesAreFreed) {
    Draw();
    Draw();
    for (int i = 1; i <= 3; ++i) {
        moving->Transform().SetLocalScale(Vector3::One() * (0.5f + 0.05f * static_cast<float>(i)));
        Draw();
        EXPECT_EQ(scene->SizedCopies(), 13u) << "frame " << i;
    }
    Draw(kWidth / 2, kHeight / 2);  // a resized window draws everything at new sizes
    EXPECT_EQ(scene->SizedCopies(), 0u);
    Draw(kWidth / 2, kHeight / 2);
    EXPECT_EQ(scene->SizedCopies(), 14u);
}

TEST_F(SizedArt, FullSizeTexturesAreKeptOnlyWhileAFrameDrawsThem) {
    Draw();
    EXPECT_EQ(scene->CachedTextures(), 6u) << "every piece of art is first drawn scaled from its full texture";
    Draw();
    EXPECT_EQ(scene->CachedTextures(), 0u) << "art at rest draws through its copies alone";
    moving->Transform().SetLocalScale(Vector3::One() * 0.55f);
    Draw();
    EXPECT_EQ(scene->CachedTextures(), 1u) << "a sprite at a new size is drawn from its full texture again";
}

TEST_F(SizedArt, ArtThatColoursNoPixelIsNeitherDrawnNorGivenATexture) {
    const auto alone = Draw();
    // 50 pixels wide, each a pixel beyond one edge of the 240 x 320 target.
    std::vector<SpriteRenderer*> unseen;
    for (const Vector3 at : {Vector3{-1.46f, 0, -1}, Vector3{1.46f, 0, -1}, Vector3{0, -1.86f, -1}, Vector3{0, 1.86f, -1}})
        unseen.push_back(&Place(Blob(50, {255, 255, 0, 255}), at, 0.5f));
    unseen.push_back(&Place(Blob(50, {255, 255, 0, 255}), {0, 0, -1}, 0.5f));
    unseen.back()->SetColor({1, 1, 1, 0});  // in the middle, fully transparent
    EXPECT_TRUE(Draw() == alone);
    EXPECT_EQ(scene->CachedTextures(), 0u) << "the art at rest draws through its copies, and the unseen art not at all";
    unseen[0]->Transform().SetPosition({-1.43f, 0, -1});  // two pixel columns in
    EXPECT_FALSE(Draw() == alone);
    unseen[0]->Transform().SetPosition({-1.46f, 0, -1});
    unseen.back()->SetColor({1, 1, 1, 0.01f});
    EXPECT_FALSE(Draw() == alone);
}

// A sprite in front of the other world art, laid over the 240 x 320 target.
struct Cover {
    const char* name;
    Rgba8 pixel;
    Color tint;
    float width, height;  // in target pixels
    bool hides;           // the art under it goes undrawn
};
void PrintTo(const Cover& c, std::ostream* os) { *os << c.name; }

class CoveredArt : public SizedArt, public testing::WithParamInterface<Cover> {};

TEST_P(CoveredArt, IsNotDrawnWhenAnOpaqueRectReplacesEveryPixel) {
    const Cover& c = GetParam();
    auto& cover = Place(Sprite::Create(Image::Create(8, 8, c.pixel), 8), {0, 0, -5}, 1);
    cover.Transform().SetLocalScale({c.width / 100, c.height / 100, 1});
    cover.SetColor(c.tint);
    ASSERT_TRUE(scene->DrawIfChanged(host.GetRuntime(), kWidth, kHeight));
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    const std::vector<std::uint8_t> culled(pixels, pixels + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h);
    // The cover, the panel and the card are drawn; the four sprites only when they can show.
    EXPECT_EQ(scene->CachedTextures(), c.hides ? 3u : 7u);
    EXPECT_TRUE(Draw() == culled) << "a frame drawn in full shows the very same pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoveredArt,
    testing::Values(Cover{"OpaqueBeyondEveryEdge", {10, 200, 30, 255}, {1, 1, 1, 1}, 244, 324, true},
                    Cover{"TintedStillReplaces", {250, 250, 250, 255}, {0.3f, 0.9f, 0.5f, 1}, 244, 324, true},
                    Cover{"WithinAPixelOfAnEdge", {10, 200, 30, 255}, {1, 1, 1, 1}, 241, 324, false},
                    Cover{"Faded", {10, 200, 30, 255}, {1, 1, 1, 0.99f}, 244, 324, false},
                    Cover{"SeeThroughPixels", {10, 200, 30, 254}, {1, 1, 1, 1}, 244, 324, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SizedArt, OpaqueArtIsCopiedAtFullAlphaAndStillBlendsWhenFaded) {
    auto& square = Place(Sprite::Create(Image::Create(50, 50, {250, 10, 10, 255}), 50), {-0.3f, 0, -1}, 0.6f);
    auto centre = [&] {
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        return pixels[(kHeight / 2) * (surface->pitch / 4) + kWidth / 2 - 30];
    };
    square.Object().SetActive(false);
    Draw();
    const int under = static_cast<int>((centre() >> 16) & 0xFF);
    square.Object().SetActive(true);
    for (int frame = 0; frame < 2; ++frame) {  // the full-size texture, then its copy
        square.SetColor({1, 1, 1, 1});
        Draw();
        EXPECT_EQ(centre(), 0xFFFA0A0Au) << "frame " << frame;
    }
    square.SetColor({1, 1, 1, 0.5f});
    Draw();
    const Uint32 faded = centre();
    EXPECT_NEAR(static_cast<int>((faded >> 16) & 0xFF), (250 + under) / 2, 3) << "half the red, half what is under";
}

// What may change between two frames; each must bring a redraw.
struct Change {
    const char* name;
    std::function<void(SizedArt&)> apply;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class UnchangedFrame : public SizedArt, public testing::WithParamInterface<Change> {};

TEST_P(UnchangedFrame, IsNotDrawnAgainUntilSomethingChanges) {
    ASSERT_TRUE(scene->DrawIfChanged(host.GetRuntime(), kWidth, kHeight));
    SDL_FillRect(surface, nullptr, 0xFF00FF00u);
    EXPECT_FALSE(scene->DrawIfChanged(host.GetRuntime(), kWidth, kHeight));
    EXPECT_EQ(static_cast<const Uint32*>(surface->pixels)[0], 0xFF00FF00u) << "the target is left alone";
    GetParam().apply(*this);
    EXPECT_TRUE(scene->DrawIfChanged(host.GetRuntime(), kWidth, kHeight));
    EXPECT_NE(static_cast<const Uint32*>(surface->pixels)[0], 0xFF00FF00u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnchangedFrame,
    testing::Values(
        Change{"SpriteMoved", [](SizedArt& t) { t.moving->Transform().SetPosition({-0.39f, -0.6f, 0}); }},
        Change{"SpriteTinted", [](SizedArt& t) { t.moving->SetColor({1, 1, 1, 0.5f}); }},
        Change{"SpriteHidden", [](SizedArt& t) { t.moving->Object().SetActive(false); }},
        Change{"PixelsRepainted",
               [](SizedArt& t) {
                   const ImagePtr& image = t.moving->GetSprite()->GetImage();
                   image->SetPixel(40, 40, {255, 255, 255, 255});
               }},
        Change{"ImageResized", [](SizedArt& t) { t.panel->Rect().SetSizeDelta({151, 57}); }},
        Change{"TextChanged", [](SizedArt& t) { t.label->SetText("6 moves"); }},
        Change{"TargetLost", [](SizedArt& t) { t.scene->Invalidate(); }},
        Change{"AlwaysDrawnBetween", [](SizedArt& t) { t.scene->Draw(t.host.GetRuntime(), kWidth, kHeight); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SizedArt, AnotherSizeIsAChange) {
    ASSERT_TRUE(scene->DrawIfChanged(host.GetRuntime(), kWidth, kHeight));
    EXPECT_TRUE(scene->DrawIfChanged(host.GetRuntime(), kWidth - 1, kHeight));
}

}  // namespace
