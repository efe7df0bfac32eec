#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/core/Log.h"
#include "gameplay/LevelManager.h"

using namespace testing_support;

namespace {

TEST(Cascade, TapMergesARunAndTheBoardSettles) {
    LevelSpec spec;
    spec.grid = {"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "3 3 4 3 1", "2 1 2 1 2"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    EXPECT_EQ(game.BoardText()[3], "3 3 4 3 1");
    game.TapCell(2, 3);
    EXPECT_FALSE(LevelManager::CanClick) << "the tap closes the gate in its own frame";
    EXPECT_EQ(LevelManager::MoveCount, 19);
    ASSERT_TRUE(game.RunUntilSettled());
    const auto board = game.BoardText();
    for (const auto& row : board) EXPECT_EQ(row.find('.'), std::string::npos) << row;
}

// Plays the fixture's taps up to the one whose cascade never settles by itself.
void PlayUpToTheEndlessTurn(GameHarness& game) {
    ASSERT_TRUE(game.StartLevel());
    const auto taps = EndlessCascadeTaps();
    for (int i = 0; i < 4; ++i) {
        game.TapCell(taps[i].first, taps[i].second);
        ASSERT_TRUE(game.RunUntilSettled(i < 3 ? 20 : 300)) << "tap " << i + 1;
    }
}

// The first egg of number 2 or more in the board text, as (col, row).
std::pair<int, int> TappableEgg(const std::vector<std::string>& board) {
    for (int r = 0; r < static_cast<int>(board.size()); ++r) {
        int c = 0;
        for (std::size_t i = 0; i < board[r].size(); i += 2, ++c)
            if (board[r][i] >= '2' && board[r][i] <= '5') return {c, r};
    }
    return {-1, -1};
}

// The looping turn is a rocket's, which costs no move: with two moves, one is left for the egg tap after it,
// and that last move still decides the level.
TEST(Cascade, ATurnPastTheRoundLimitEndsWithOneErrorAndTheLevelPlaysOn) {
    engine::LogCapture log;
    LevelSpec spec = EndlessCascade();
    spec.moves = 2;
    GameHarness game({CatalogOf({MakeLevel(spec)}), 12, 13, 4, 2});
    PlayUpToTheEndlessTurn(game);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cascade Round Limit Error: Level 1 ran 100 rounds in one turn; taps open again");
    EXPECT_TRUE(LevelManager::CanClick);
    ASSERT_EQ(LevelManager::MoveCount, 1);
    const auto [col, row] = TappableEgg(game.BoardText());
    ASSERT_GE(col, 0);
    game.TapCell(col, row);
    EXPECT_EQ(LevelManager::MoveCount, 0) << "the tap after the cut-off turn is taken";
    EXPECT_TRUE(game.RunUntil([] { return LevelManager::Instance()->levelState() == LevelState::End; }, 300));
}

}  // namespace
