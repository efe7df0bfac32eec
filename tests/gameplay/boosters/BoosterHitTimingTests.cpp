// A booster's hit lands 100 ms after it starts: a rocket's line is cleared outward from it, one cell a
// frame, each cell 100 ms after its hit began.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/core/Time.h"

using namespace testing_support;

namespace {

TEST(BoosterHits, EachHitLandsAHundredMillisecondsAfterItStarts) {
    LevelSpec spec;
    spec.grid = {"1 2 1 2 1", "2 1 2 1 2", "Y 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    FieldBoard& board = game.Board();
    SquareRef rocket = board.GetSquare(0, 2, false);
    game.TapCell(0, 2);
    ASSERT_TRUE(game.RunUntil([&] { return !rocket || rocket->IsEnded; }, 1));
    const double fired = engine::Time::Now();

    std::vector<double> cleared;  // seconds from the rocket's firing to each cell of its row emptying
    ASSERT_TRUE(game.RunUntil([&] {
        while (cleared.size() < 4 && !board.GetSquare(static_cast<int>(cleared.size()) + 1, 2, false))
            cleared.push_back(engine::Time::Now() - fired);
        return cleared.size() == 4;
    }, 1));
    constexpr double kFrame = 1.0 / 60;
    for (std::size_t i = 0; i < cleared.size(); ++i)
        EXPECT_NEAR(cleared[i], 0.1 + static_cast<double>(i) * kFrame, 1.5 * kFrame) << "cell " << i + 1;
}

}  // namespace
