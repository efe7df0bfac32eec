#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InverseMask.h"
#include "support/DiscSprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

using namespace engine;

namespace {

constexpr int kWidth = 180, kHeight = 320;  // a canvas unit is a sixth of a pixel
const Color kBackground{0.2f, 0.6f, 0.2f, 1};

using testing_support::Disc;

// A black overlay at half alpha over the green background, cut by a disc 60 pixels across at the centre,
// drawn again and again by one renderer as a window would. Pixel rows count from the top.
class MaskedOverlayDrawing : public testing::Test {
protected:
    static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 0); }

    MaskedOverlayDrawing() : host(HeadlessHost::Options{.screenWidth = kWidth, .screenHeight = kHeight}) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        scene = std::make_unique<sdl::SceneRenderer>(renderer);
        auto& cam = CreateObject("Camera").AddComponent<Camera>();
        cam.SetBackgroundColor(kBackground);
        auto& canvas = CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        shape = &CreateObject("Shape", &canvas).AddComponent<ui::Image>();
        shape->SetSprite(Disc());
        shape->SetColor(Color::Clear());
        shape->Rect().SetSizeDelta({360, 360});
        overlay = &CreateObject("Overlay", &canvas).AddComponent<ui::Image>();
        overlay->SetColor({0, 0, 0, 0.5f});
        overlay->Rect().SetAnchors({0, 0}, {1, 1});
        overlay->Rect().SetSizeDelta({0, 0});
        overlay->Object().AddComponent<ui::InverseMask>().SetShape(*shape);
        host.StepFrames(1);
    }

    ~MaskedOverlayDrawing() override {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw() { scene->Draw(host.GetRuntime(), kWidth, kHeight); }
    Rgba8 Pixel(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::uint32_t argb = 0;
        std::memcpy(&argb, row + x * 4, 4);
        return {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)};
    }
    // Within two shades of the expected colour.
    bool Shows(int x, int y, Rgba8 expected) const {
        const Rgba8 p = Pixel(x, y);
        return std::abs(p.r - expected.r) <= 2 && std::abs(p.g - expected.g) <= 2 && std::abs(p.b - expected.b) <= 2;
    }

    HeadlessHost host;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SceneRenderer> scene;
    ui::Image *shape = nullptr, *overlay = nullptr;
};

const Rgba8 kClear = Rgba8::FromColor(kBackground);
const Rgba8 kDimmed{26, 77, 26, 255};

TEST_F(MaskedOverlayDrawing, HoleShowsWhatIsUnderInTheShapesOutline) {
    Draw();
    struct Case {
        int x, y;
        Rgba8 expected;
        const char* where;
    } cases[] = {
        {90, 160, kClear, "the hole's centre"},
        {90 + 25, 160, kClear, "inside the rim"},
        {90 + 27, 160 - 27, kDimmed, "the shape's clear corner"},
        {90 + 40, 160, kDimmed, "beside the hole's box"},
        {5, 5, kDimmed, "the top left corner"},
        {90, 315, kDimmed, "below the hole"},
    };
    for (const Case& c : cases) {
        const Rgba8 p = Pixel(c.x, c.y);
        EXPECT_TRUE(Shows(c.x, c.y, c.expected)) << c.where << ": " << int(p.r) << ' ' << int(p.g) << ' ' << int(p.b);
    }
}

TEST_F(MaskedOverlayDrawing, HoleIsDrawnAgainWhereTheShapeMovesAndNotWithoutIt) {
    Draw();
    shape->Rect().SetAnchoredPosition({-300, 0});  // 50 pixels to the left
    Draw();
    EXPECT_TRUE(Shows(90, 160, kDimmed)) << "the old hole is closed";
    EXPECT_TRUE(Shows(40, 160, kClear));
    overlay->SetColor({0, 0, 0.5f, 0.5f});
    Draw();
    const Rgba8 blueDim{26, 77, 89, 255};
    EXPECT_TRUE(Shows(40 + 27, 160 - 27, blueDim)) << "the overlay's new colour in the hole's box";
    shape->Object().SetActive(false);
    Draw();
    EXPECT_TRUE(Shows(40, 160, blueDim));
}

TEST_F(MaskedOverlayDrawing, HolePartlyOffTheScreenIsCutOnItsVisiblePart) {
    shape->Rect().SetAnchoredPosition({-540, 0});  // the centre on the left edge
    Draw();
    EXPECT_TRUE(Shows(1, 160, kClear));
    EXPECT_TRUE(Shows(40, 160, kDimmed));
}

}  // namespace
