// The screens as a player sees them at 540 x 960, drawn with the game's own art and compared with
// golden images, so a layout fault (a card's rim through its text, a slot off centre, a caption over a
// border) fails a test. A change that moves pixels on purpose regenerates the images; the failure
// message says how.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "../ScreenDriver.h"
#include "engine/backends/sdl/Screenshot.h"
#include "game/scene/Screens.h"
#include "gameplay/LevelManager.h"
#include "presentation/screens/LoadPanel.h"
#include "presentation/screens/PreGamePanel.h"
#include "presentation/screens/ResultPanels.h"
#include "support/GameArtContent.h"
#include "support/GoldenImage.h"

using namespace testing_support;
using namespace screens_test;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kPixelsPerDifference = 5000;
constexpr double kShow = game::screens::kShowSeconds;
constexpr double kHide = game::screens::kHideSeconds;

// Two goals, so the pre-game card and the goal bar show a pair of centred slots; one tap on (2, 2)
// merges a row of three and wins, and with one move a bigger goal loses.
LevelData TwoGoals(int eggs, int moves) {
    return MakeLevel(RowOfThree({TargetData{TargetType::RandomSquare, eggs, 0}, TargetData{TargetType::DesiredSquare, 9, 3}}, moves));
}
LevelData Winnable() { return MakeLevel(RowOfThree({TargetData{TargetType::RandomSquare, 3, 0}})); }

class ScreenGolden : public testing::Test {
protected:
    static void SetUpTestSuite() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void Boot(std::vector<LevelData> levels) {
        game = std::make_unique<GameHarness>(
            GameHarness::Options{.levels = CatalogOf(std::move(levels)), .content = GameContent()});
        Run(kShow + 0.1);
    }
    void Run(double seconds) { game->Host().RunFor(seconds); }
    void Play() {
        Tap(*game, Find<Kelo::PreGamePanel>().Object(), "Play Button");
        ASSERT_TRUE(game->RunUntil([] { return LevelManager::CanClick; }, 5));
        Run(kHide);
    }
    void TapToEnd(const engine::Component& screen) {
        game->TapCell(2, 2);
        ASSERT_TRUE(game->RunUntil([&screen] { return Shown(screen); }, 6));
    }
    void ExpectScreen(const char* name) {
        std::string error;
        engine::ImagePtr image = engine::sdl::RenderToImage(game->Runtime(), kWidth, kHeight, &error);
        ASSERT_TRUE(image) << error;
        // Strict enough that a caption moved a few pixels onto a frame's border fails.
        ExpectMatchesGolden(*image, fs::path(EGG_TESTS_DIR) / "presentation/screens/golden" / (std::string(name) + ".png"),
                            "screen-golden-tests", kPixelsPerDifference);
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(ScreenGolden, PreGameCardWithTwoGoals) {
    Boot({TwoGoals(12, 16)});
    ExpectScreen("pregame");
}

TEST_F(ScreenGolden, HudWithTwoGoals) {
    Boot({TwoGoals(12, 16)});
    Play();
    ExpectScreen("hud");
}

TEST_F(ScreenGolden, WinCardWithItsStars) {
    Boot({Winnable(), Winnable()});
    Play();
    TapToEnd(Find<Kelo::WinPanel>());
    Run(4);  // the whole star sequence
    ExpectScreen("win");
}

TEST_F(ScreenGolden, LoseCard) {
    Boot({TwoGoals(50, 1)});
    Play();
    TapToEnd(Find<Kelo::LosePanel>());
    Run(1.5);  // the goal icons' landing pulses have ended
    ExpectScreen("lose");
}

TEST_F(ScreenGolden, EachLoseCaptionHasAFaceOfItsOwn) {
    Boot({Winnable()});
    auto& lose = Find<Kelo::LosePanel>();
    ASSERT_EQ(lose.emojiPivots.size(), 3u);
    std::vector<const engine::Sprite*> faces;
    for (const auto& pivot : lose.emojiPivots) {
        const auto* face = Named(*pivot, "Face").GetComponent<engine::ui::Image>();
        ASSERT_TRUE(face && face->GetSprite()) << pivot->Name();
        for (const engine::Sprite* other : faces) EXPECT_NE(face->GetSprite().get(), other) << pivot->Name();
        faces.push_back(face->GetSprite().get());
    }
}

TEST_F(ScreenGolden, LoadingCardWithTheFirstHint) {
    Boot({Winnable(), Winnable()});
    Play();
    auto& win = Find<Kelo::WinPanel>();
    TapToEnd(win);
    Run(kShow + 0.1);
    win.OnContinueButtonClick();
    ASSERT_TRUE(game->RunUntil([] { return Shown(Find<LoadPanel>()); }, 2));
    Run(kShow + 0.1);
    ExpectScreen("loading");
}

}  // namespace
