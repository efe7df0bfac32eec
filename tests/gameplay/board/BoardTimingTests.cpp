// Timings of the build, the destructions, the tap gate and the tap lock on the fixed 1/60 s step.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareStatic.h"

using namespace testing_support;

namespace {

constexpr double kFrame = 1.0 / 60.0;

LevelSpec Plain() {
    LevelSpec spec;
    spec.grid = {"4 5 1 4 5", "1 4 5 1 4", "2 2 3 1 5", "5 1 4 5 1"};
    return spec;
}

TEST(BoardTiming, TheBuildLandsThreeCellHeightsOverTheDropSpeedAfterItStarts) {
    GameHarness game({CatalogOf({MakeLevel(Plain())})});
    const double start = engine::Time::Now();
    game::PressPlay();
    EXPECT_FALSE(LevelManager::CanClick);
    ASSERT_TRUE(game.RunUntil([] { return LevelManager::CanClick; }, 2));
    EXPECT_NEAR(engine::Time::Now() - start, 0.6, 2 * kFrame) << "3 x 1 / 5 s, seen at the next test";
}

// When the destroyed eggs' objects are gone: 0.75 s with the flight into the kept egg, 0.45 s in place.
TEST(BoardTiming, ADestructionTakesItsShrinkItsFlightAndItsPause) {
    struct Case {
        std::vector<bool> switches;
        int levelIndex;
        double seconds;
    };
    const std::vector<std::string> crossing{"4 5 2 4", "1 4 2 1", "2 2 3 5"};
    for (const Case& c : {Case{{true, true, true}, 0, 0.75}, Case{{true, true, false}, 2, 0.45}}) {
        LevelSpec spec;
        spec.grid = crossing;
        spec.boosters = c.switches;
        GameHarness game({CatalogOf({MakeLevel(spec)}), c.levelIndex, c.levelIndex + 1});
        ASSERT_TRUE(game.StartLevel());
        engine::Ref<engine::SceneObject> member(game.Board().GetSquare(0, 2, false)->Object());
        game.TapCell(2, 2);
        const double tapped = engine::Time::Now();
        ASSERT_TRUE(game.RunUntil([&] { return !member; }, 2));
        EXPECT_NEAR(engine::Time::Now() - tapped, c.seconds, 3 * kFrame) << "level index " << c.levelIndex;
    }
}

TEST(BoardTiming, TheTapGateStaysClosedFromTheTapToTheEndOfTheCascade) {
    GameHarness game({CatalogOf({MakeLevel(Plain())})});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(2, 2);
    int closedFrames = 0;
    while (!LevelManager::CanClick && closedFrames < 600) {
        game.Step();
        ++closedFrames;
    }
    EXPECT_GT(closedFrames * kFrame, 0.75 + 0.075 + 0.6) << "merge, pause, gravity and refill";
    EXPECT_TRUE(LevelManager::CanClick);
}

TEST(BoardTiming, AnAcceptedTapLocksTapsFor400Milliseconds) {
    LevelSpec spec;
    spec.grid = {"1 4 5 1", "4 5 1 4", "5 1 4 2"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    auto* haptics = engine::Services::HapticsLog();
    game.TapCell(0, 0);  // a level-0 egg: refused with the failure haptic, no move, but the lock starts
    EXPECT_EQ(LevelManager::MoveCount, 20);
    EXPECT_EQ(haptics->played.back(), engine::HapticPreset::Failure);
    game.Host().RunFor(0.2);
    game.TapCell(3, 2);
    EXPECT_EQ(LevelManager::MoveCount, 20) << "within 400 ms of the last accepted tap";
    game.Host().RunFor(0.25);
    game.TapCell(3, 2);
    EXPECT_EQ(LevelManager::MoveCount, 19);
}

TEST(BoardTiming, BoxesAndVoidsIgnoreTaps) {
    LevelSpec spec;
    spec.grid = {"1B2 ! 4", "4 5 1", "5 1 4"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    const auto before = game.BoardText();
    game.TapCell(0, 0);
    game.Host().RunFor(0.5);
    game.TapCell(1, 0);
    game.Host().RunFor(0.5);
    EXPECT_EQ(game.BoardText(), before);
    EXPECT_EQ(LevelManager::MoveCount, 20);
    EXPECT_TRUE(LevelManager::CanClick);
}

// A void shows nothing: not even the tile of the static cell under it.
TEST(BoardTiming, AVoidCellShowsNoTile) {
    LevelSpec spec;
    spec.grid = {"1B2 ! 4", "4 5 1", "5 1 4"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    const FieldBoard& board = game.Board();
    for (int i = 0; i < 9; ++i) {
        const auto& cell = board.SquaresStatic.at(static_cast<std::size_t>(i));
        ASSERT_TRUE(cell && cell->tile);
        EXPECT_EQ(cell->tile->ActiveSelf(), !(cell->Col == 1 && cell->Row == 0)) << cell->Col << "," << cell->Row;
    }
}

}  // namespace

namespace {

// The press dips the egg and the release, in the same frame, brings it back: it ends at full size.
TEST(BoardTiming, ATappedEggDipsAndComesBackToFullSize) {
    GameHarness game({CatalogOf({MakeLevel(Plain())})});
    ASSERT_TRUE(game.StartLevel());
    const SquareRef egg = game.Board().GetSquare(0, 0, false);
    ASSERT_TRUE(egg);
    game.TapCell(0, 0);
    float smallest = 1;
    for (int frame = 0; frame < 30; ++frame) {
        smallest = std::min(smallest, egg->Transform().LocalScale().x);
        game.Step();
    }
    EXPECT_LT(smallest, 1.0f) << "the press shows";
    EXPECT_FLOAT_EQ(egg->Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(GameHarness::CellText(egg), "3") << "the tap itself went through";
}

}  // namespace
