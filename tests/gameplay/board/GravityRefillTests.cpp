// Gravity past void cells, the refill's choice of egg level, and box hits.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/core/Runtime.h"
#include "gameplay/LevelManager.h"

using namespace testing_support;

namespace {

// Empties a cell as a merge would: the slot first, then the object at the end of the frame.
void Empty(FieldBoard& board, int col, int row) {
    SquareRef s = board.GetSquare(col, row, false);
    board.squaresArray()[static_cast<std::size_t>(col + row * board.column())].Reset();
    engine::Destroy(s->Object());
}

TEST(Gravity, SquaresFallPastVoidsToTheLowestEmptyCellKeepingTheirOrder) {
    LevelSpec spec;
    spec.grid = {"1 4", "3 5", "2 4", "! 5", "4 4"};  // column 0 from top: A, x, B, void, y
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    FieldBoard& board = game.Board();
    Empty(board, 0, 1);
    Empty(board, 0, 4);
    game.Step();
    bool done = false;
    auto drop = [&]() -> engine::Task<> {
        co_await board.DropSquares();
        done = true;
    };
    drop().Forget();
    ASSERT_TRUE(game.RunUntil([&] { return done; }, 3));
    // B passes the void to the bottom, A lands above the void; the two top cells wait for the refill.
    EXPECT_EQ(game.BoardText(), (std::vector<std::string>{". 4", ". 5", "1 4", "! 5", "2 4"}));
    EXPECT_EQ(board.GetSquare(0, 4, false)->Object().Name(), "Square 0 4");
    EXPECT_EQ(board.GetSquare(0, 4, false)->row, 4);
}

TEST(Refill, FillsEveryEmptyCellFromAboveAndLandsTogether) {
    LevelSpec spec;
    spec.grid = {"1 4 1", "3 5 3", "2 4 2"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    FieldBoard& board = game.Board();
    Empty(board, 1, 0);
    Empty(board, 2, 0);
    game.Step();
    bool done = false;
    auto refill = [&]() -> engine::Task<> {
        co_await board.CreateNewSquares();
        done = true;
    };
    refill().Forget();
    ASSERT_TRUE(game.RunUntil([&] { return done; }, 0.65));
    for (const auto& row : game.BoardText()) EXPECT_EQ(row.find('.'), std::string::npos);
}

// The scan's counts and lookups agree with the listing calls, also for lines and cells off a board that
// is wider than it is tall.
TEST(BoardLookups, CountsAndCellsOffTheBoardFindNothing) {
    LevelSpec spec;
    spec.grid = {"1 4 1", "3 ! 3"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    const FieldBoard& board = game.Board();
    SquareList line;
    for (int index = -1; index <= 4; ++index) {
        board.GetHorizontal(index, line);
        EXPECT_EQ(board.CountPresent(true, index), static_cast<int>(line.size())) << "row " << index;
        board.GetVertical(index, line);
        EXPECT_EQ(board.CountPresent(false, index), static_cast<int>(line.size())) << "column " << index;
    }
    for (auto [col, row] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {2, 1}})
        EXPECT_TRUE(board.SquareAt(col, row) == board.GetSquare(col, row, false)) << col << "," << row;
    EXPECT_FALSE(board.SquareAt(3, 0));
    EXPECT_TRUE(board.SquareAt(2, 1));
}

// Drop table {egg 1: 10, egg 2: 10, egg 3: 10}: the ordered walk cycles through eggs 1 and 2.
TEST(RefillChoice, AvoidsTheLevelOfAnEqualPairBesideTheCellAndCopiesItOnACombo) {
    LevelSpec spec;
    spec.grid = {"4 5 4", "1 4 5", "1 5 4"};  // (0,1) and (0,2) are a pair of level 0
    spec.leftComboAllowed = 3;
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    FieldBoard& board = game.Board();
    // The cell above the pair: outside a combo turn the first table entry (level 0) is avoided.
    EXPECT_EQ(board.CalculateDropNumber(0, 0), 1);
    EXPECT_EQ(board.CalculateDropNumber(0, 0), 1) << "the walk goes on where it stopped";
    EXPECT_EQ(board.CalculateDropNumber(0, 0), 0) << "every third refill egg copies the pair";
    EXPECT_EQ(board.order, 3) << "each avoided candidate moves the walk on";
}

TEST(RefillChoice, WithNoEqualPairBesideItTheWeightedDrawDecides) {
    LevelSpec spec;
    spec.grid = {"4 5 4", "1 4 5", "5 1 4"};
    spec.dropWeights = {10, 1};  // the last entry of weight 1 is never drawn
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(game.Board().CalculateDropNumber(2, 0), 0);
}

TEST(Boxes, ABoxInTheCornerOfAnLTakesTwoHitsAndBreaksIntoItsEgg) {
    LevelSpec spec;
    spec.grid = {"4 5 2 4", "1 2B4 2 1", "2 2 3 5"};
    spec.goals = {TargetData{TargetType::Box, 1, 1}};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(2, 2);
    EXPECT_EQ(game.BoardText()[1], "1 B0 . 1") << "both hits count at once";
    game.Host().RunFor(0.3);
    EXPECT_EQ(GameHarness::CellText(game.Board().GetSquare(1, 1, false)), "4") << "the box became its egg";
}

TEST(Boxes, ABoxWithHitsLeftShowsThemAndStaysABox) {
    LevelSpec spec;
    spec.grid = {"4 5 1 4", "1 3B4 5 1", "2 2 3 5"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(2, 2);
    game.Host().RunFor(0.3);
    EXPECT_EQ(GameHarness::CellText(game.Board().GetSquare(1, 1, false)), "B2");
}

}  // namespace
