#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <string>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/backends/sdl/Png.h"
#include "engine/backends/sdl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "support/GoldenImage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 180, kHeight = 320;
const Color kBackground{0.1f, 0.1f, 0.3f, 1};
const Rgba8 kRed{220, 40, 40, 255}, kGreen{40, 200, 60, 255}, kBlue{40, 80, 230, 255};

fs::path GoldenDir() { return fs::path(EGG_TESTS_DIR) / "engine/render/golden"; }

SpritePtr Square(Rgba8 colour) { return Sprite::Create(Image::Create(100, 100, colour), 100); }

// Sprites at three depths, a label and a white panel inside a group at half alpha. Pixel rows in the
// checks below count from the top, as images do.
class RenderedScene : public testing::Test {
protected:
    static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 0); }

    RenderedScene() : host(HeadlessHost::Options{.screenWidth = kWidth, .screenHeight = kHeight}) {
        auto& cam = CreateObject("Camera").AddComponent<Camera>();
        cam.Transform().SetPosition({0, 0, -10});
        cam.SetOrthographicSize(1.6f);  // 100 pixels per unit at 320 high
        cam.SetBackgroundColor(kBackground);
        Place("Behind", kBlue, {0.3f, 0.5f, 1});
        Place("Middle", kRed, {-0.3f, 0.5f, 0});
        Place("Front", kGreen, {0, 0.2f, -1});

        auto& canvas = CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        auto& panel = CreateObject("Panel", &canvas);
        panel.AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
        auto& image = panel.AddComponent<ui::Image>();
        image.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
        image.Rect().SetPivot({0.5f, 0});
        image.Rect().SetSizeDelta({900, 360});
        image.Rect().SetAnchoredPosition({0, 60});
        auto& title = CreateObject("Title", &canvas).AddComponent<ui::Label>();
        title.SetText("Egg 42");
        title.SetFontSize(150);
        title.Rect().SetAnchors({0, 1}, {1, 1});
        title.Rect().SetPivot({0.5f, 1});
        title.Rect().SetSizeDelta({0, 240});
        title.Rect().SetAnchoredPosition({0, -30});
        host.StepFrames(1);
    }

    void Place(const char* name, Rgba8 colour, Vector3 at) {
        auto& o = CreateObject(name);
        o.AddComponent<SpriteRenderer>().SetSprite(Square(colour));
        o.GetTransform().SetPosition(at);
    }

    ImagePtr Render() {
        std::string error;
        ImagePtr image = sdl::RenderToImage(host.GetRuntime(), kWidth, kHeight, &error);
        EXPECT_TRUE(image) << error;
        return image;
    }

    HeadlessHost host;
};

// Screen centre is (90, 160); a unit is 100 pixels. The red square spans x 10..110 and y 60..160 (rows
// from the top), the green one x 40..140, y 90..190, the blue one x 70..170, y 60..160.
TEST_F(RenderedScene, SmallerZIsDrawnInFront) {
    ImagePtr image = Render();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel(100, 120), kGreen) << "green (z -1) covers red (z 0)";
    EXPECT_EQ(image->GetPixel(90, 75), kRed) << "red (z 0) covers blue (z 1) where green is absent";
    EXPECT_EQ(image->GetPixel(160, 100), kBlue);
    EXPECT_EQ(image->GetPixel(5, 5), Rgba8::FromColor(kBackground));
}

TEST_F(RenderedScene, PanelInHalfAlphaGroupBlendsHalfWay) {
    ImagePtr image = Render();
    ASSERT_TRUE(image);
    // The panel covers 150 x 60 pixels from 10 pixels above the bottom edge.
    const Rgba8 panel = image->GetPixel(90, kHeight - 40);
    const Rgba8 back = Rgba8::FromColor(kBackground);
    EXPECT_NEAR(panel.r, (255 + back.r) / 2, 2);
    EXPECT_NEAR(panel.b, (255 + back.b) / 2, 2);
    EXPECT_EQ(image->GetPixel(90, kHeight - 5), back) << "below the panel";
}

TEST_F(RenderedScene, MatchesGoldenImage) {
    ImagePtr actual = Render();
    ASSERT_TRUE(actual);
    testing_support::ExpectMatchesGolden(*actual, GoldenDir() / "scene.png", "render-tests");
}

TEST_F(RenderedScene, ChangedImageIsUploadedAgain) {
    auto* front = FindActiveByName("Front")->GetComponent<SpriteRenderer>();
    const ImagePtr& pixels = front->GetSprite()->GetImage();
    pixels->Fill(kBlue);
    EXPECT_EQ(Render()->GetPixel(100, 120), kBlue);
}

TEST_F(RenderedScene, ScreenSizeIsRestoredAfterARenderAtAnotherSize) {
    std::string error;
    ASSERT_TRUE(sdl::RenderToImage(host.GetRuntime(), 90, 160, &error)) << error;
    EXPECT_EQ(Screen::Width(), kWidth);
    EXPECT_EQ(Screen::Height(), kHeight);
}

// A 20 x 20 picture at 100 pixels a unit: a red 5-pixel border, marked as its slice border, round a
// green middle.
SpritePtr BorderedSquare() {
    ImagePtr pixels = Image::Create(20, 20, kRed);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x) pixels->SetPixel(x, y, kGreen);
    return Sprite::Create(pixels, 100, {0.5f, 0.5f}, SpriteBorder::All(5));
}

// The bordered picture sliced over a 120 x 60 pixel rect so that its border is 10 pixels wide (the
// canvas is 1080 units on 180 pixels: 6 units a pixel).
TEST_F(RenderedScene, ASlicedImageKeepsItsBorderWidthAndStretchesTheMiddle) {
    auto& card = CreateObject("Card", FindActiveByName("Canvas")).AddComponent<ui::Image>();
    card.SetSprite(BorderedSquare());
    card.SetType(ui::ImageType::Sliced);
    card.SetSliceScale(12);
    card.Rect().SetSizeDelta({720, 360});
    host.StepFrames(1);
    ImagePtr image = Render();
    ASSERT_TRUE(image);
    // The rect spans x 30..150 and rows 130..190; stretched, its side borders would be 30 pixels wide.
    EXPECT_EQ(image->GetPixel(34, 160), kRed);
    EXPECT_EQ(image->GetPixel(45, 160), kGreen) << "the left border ends 10 pixels in";
    EXPECT_EQ(image->GetPixel(90, 160), kGreen);
    EXPECT_EQ(image->GetPixel(135, 160), kGreen);
    EXPECT_EQ(image->GetPixel(146, 160), kRed);
    EXPECT_EQ(image->GetPixel(90, 133), kRed);
    EXPECT_EQ(image->GetPixel(90, 145), kGreen) << "the top border ends 10 pixels down";
    EXPECT_EQ(image->GetPixel(90, 187), kRed);
}

// The bordered picture as a world sprite, scaled to 120 x 60 pixels: its border stays 5 pixels wide,
// where the scale alone would make it 30.
TEST_F(RenderedScene, ASlicedSpriteKeepsItsBorderWhateverItsScale) {
    auto& o = CreateObject("Frame");
    auto& frame = o.AddComponent<SpriteRenderer>();
    frame.SetSprite(BorderedSquare());
    frame.SetDrawMode(SpriteDrawMode::Sliced);
    o.GetTransform().SetPosition({0, -0.5f, -2});
    o.GetTransform().SetLocalScale({6, 3, 1});
    ImagePtr image = Render();
    ASSERT_TRUE(image);
    // x 30..150, rows 180..240.
    EXPECT_EQ(image->GetPixel(32, 210), kRed);
    EXPECT_EQ(image->GetPixel(40, 210), kGreen) << "the left border ends 5 pixels in";
    EXPECT_EQ(image->GetPixel(140, 210), kGreen);
    EXPECT_EQ(image->GetPixel(147, 210), kRed);
    EXPECT_EQ(image->GetPixel(90, 182), kRed);
    EXPECT_EQ(image->GetPixel(90, 190), kGreen);
}

TEST(Png, RoundTripKeepsEveryByteAndMissingFileIsAnError) {
    auto image = Image::Create(3, 2, {1, 2, 3, 4});
    image->SetPixel(2, 1, {250, 0, 128, 7});
    const fs::path path = fs::temp_directory_path() / "egg-png-roundtrip.png";
    std::string error;
    ASSERT_TRUE(sdl::WritePng(*image, path.string(), &error)) << error;
    ImagePtr back = sdl::ReadPng(path.string(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetPixel(0, 0), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(back->GetPixel(2, 1), (Rgba8{250, 0, 128, 7}));
    fs::remove(path);

    EXPECT_FALSE(sdl::ReadPng((fs::temp_directory_path() / "no-such-egg.png").string(), &error));
    EXPECT_NE(error.find("no-such-egg.png"), std::string::npos);
    EXPECT_FALSE(sdl::WritePng(*image, "/no/such/dir/x.png", &error));
}

}  // namespace
