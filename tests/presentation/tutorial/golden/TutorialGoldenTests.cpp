// A tutorial step as a player sees it at 540 x 960: the board dimmed behind the backdrop, the lifted
// squares in front of it, the finger on its square and the popup clear of them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "../TutorialSupport.h"
#include "engine/backends/sdl/Png.h"
#include "engine/backends/sdl/Screenshot.h"
#include "support/GameArtContent.h"
#include "support/GoldenImage.h"

using namespace testing_support;
using namespace tutorial_test;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The level's flow at its first step, the finger at the bottom of its press.
engine::ImagePtr FirstStep(int levelIndex) {
    const auto game = TutorialLevel(levelIndex, 7, GameContent());
    EXPECT_TRUE(game->StartLevel());
    EXPECT_TRUE(RunUntilStepWaits(*game, levelIndex + 1, 1));
    game->RunUntil([] { return Finger().Transform().LocalScale().x <= Finger().fingerDownScale; }, 2);
    std::string error;
    engine::ImagePtr image = engine::sdl::RenderToImage(game->Runtime(), kWidth, kHeight, &error);
    EXPECT_TRUE(image) << error;
    return image;
}

class TutorialGolden : public testing::Test {
protected:
    static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

TEST_F(TutorialGolden, FirstStepOfTheFirstFlow) {
    engine::ImagePtr image = FirstStep(0);
    ASSERT_TRUE(image);
    ExpectMatchesGolden(*image, fs::path(EGG_TESTS_DIR) / "presentation/tutorial/golden/first-flow-step-1.png",
                        "screen-golden-tests");
}

// The other flows' first steps, written out to look at when EGG_TUTORIAL_SHOTS names a folder.
TEST_F(TutorialGolden, FirstStepsOfTheOtherFlowsRender) {
    for (int levelIndex = 1; levelIndex < 4; ++levelIndex) {
        engine::ImagePtr image = FirstStep(levelIndex);
        ASSERT_TRUE(image);
        if (const char* dir = std::getenv("EGG_TUTORIAL_SHOTS"))
            engine::sdl::WritePng(*image, (fs::path(dir) / ("flow-" + std::to_string(levelIndex + 1) + ".png")).string());
    }
}

}  // namespace
