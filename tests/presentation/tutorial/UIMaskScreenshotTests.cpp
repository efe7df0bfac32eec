#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "MaskOverlay.h"
#include "engine/backends/sdl/Screenshot.h"
#include "support/GoldenImage.h"

using namespace mask_test;

namespace {

constexpr int kWidth = 270, kHeight = 480;  // the 1080 x 1920 layout at a quarter

engine::ImagePtr Render(MaskOverlay& scene) {
    scene.host.StepFrames(1);
    std::string error;
    engine::ImagePtr image = engine::sdl::RenderToImage(scene.host.GetRuntime(), kWidth, kHeight, &error);
    EXPECT_TRUE(image) << error;
    return image;
}

// The two holes side by side: a circle over the gear, then the egg's own outline, each with its text
// below; everything else dimmed.
TEST(UIMaskScreenshot, DimmedOverlayWithACircleHoleAndAnImageShapedHole) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    MaskOverlay scene(kWidth, kHeight);
    Kelo::UIMaskController& mask = *scene.controller;
    mask.SetText("Settings", {0, -300});
    mask.SetMaskToCircle(*scene.gear, nullptr, {240, 240}, {0, 0});
    engine::ImagePtr circle = Render(scene);
    mask.SetText("Tap the egg", {0, -300});
    mask.SetMaskToImage(*scene.egg, nullptr, true, false);
    engine::ImagePtr shaped = Render(scene);
    ASSERT_TRUE(circle && shaped);

    auto both = engine::Image::Create(kWidth * 2, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            both->SetPixel(x, y, circle->GetPixel(x, y));
            both->SetPixel(kWidth + x, y, shaped->GetPixel(x, y));
        }
    testing_support::ExpectMatchesGolden(*both, std::filesystem::path(EGG_TESTS_DIR) / "presentation/tutorial/golden/mask.png",
                                         "presentation-tests");
}

}  // namespace
