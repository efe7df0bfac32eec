#include <gtest/gtest.h>

#include "GameHarness.h"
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

}  // namespace
