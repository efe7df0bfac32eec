// The match scan: which runs merge, which squares they take and which egg stays, read from the board
// in the frame of the tap (every destroyed member's cell is emptied when its merge starts).
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "gameplay/LevelManager.h"

using namespace testing_support;

namespace {

struct ScanCase {
    const char* name;
    std::vector<std::string> grid;
    int tapCol, tapRow;
    std::vector<std::string> expected;
};

class MatchScan : public testing::TestWithParam<ScanCase> {};

TEST_P(MatchScan, MergesTheRunsTheRulesFind) {
    const ScanCase& c = GetParam();
    LevelSpec spec;
    spec.grid = c.grid;
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(c.tapCol, c.tapRow);
    EXPECT_EQ(game.BoardText(), c.expected);
}

// Eggs are written by number (level + 1); the tapped egg drops one number.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchScan,
    testing::Values(
        ScanCase{"RowOfThreeKeepsTheTappedEgg",
                 {"2 2 3 1 4", "4 1 4 5 1", "1 4 1 4 5"}, 2, 0,
                 {". . 2 1 4", "4 1 4 5 1", "1 4 1 4 5"}},
        ScanCase{"FiveInARowIsOneMerge",
                 {"2 2 3 2 2", "4 1 4 5 1", "1 4 1 4 5"}, 2, 0,
                 {". . 2 . .", "4 1 4 5 1", "1 4 1 4 5"}},
        ScanCase{"ColumnRun",
                 {"4 2 4", "1 3 1", "4 2 4"}, 1, 1,
                 {"4 . 4", "1 2 1", "4 . 4"}},
        ScanCase{"CrossingOfFiveListsTheSharedSquareOnce",
                 {"2 2 3 4", "1 4 2 1", "4 1 2 4", "1 4 1 5"}, 2, 0,
                 {". . 2 4", "1 4 . 1", "4 1 . 4", "1 4 1 5"}},
        ScanCase{"ColumnRunWhoseSecondSquareHeadsARowReachingLeft",
                 {"1 4 2 4", "2 2 3 1", "4 1 2 4", "1 4 1 5"}, 2, 1,
                 {"1 4 . 4", ". . 2 1", "4 1 . 4", "1 4 1 5"}},
        ScanCase{"VoidSplitsARunAndAMemberHitsTheBoxBesideIt",
                 {"2 3 2 ! 2 2", "4 1 1B4 1 4 5", "1 4 1 4 5 1"}, 1, 0,
                 {". 2 . ! 2 2", "4 1 B0 1 4 5", "1 4 1 4 5 1"}},
        ScanCase{"RunOfTwoIsNoRun",
                 {"2 3 4 1", "4 1 5 4", "1 4 1 5"}, 1, 0,
                 {"2 2 4 1", "4 1 5 4", "1 4 1 5"}},
        ScanCase{"TwoSeparateRunsMergeInOneScan",
                 {"2 2 3 4 1", "5 1 4 5 1", "1 4 5 4 1"}, 2, 0,
                 // the column run has no tapped egg: the seeded draw keeps its middle egg
                 {". . 2 4 .", "5 1 4 5 1", "1 4 5 4 ."}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// A row whose cells an earlier merge of the same scan emptied is walked only up to its count of present
// squares, so the run at its right end waits for the next scan.
TEST(MatchScanBound, ARunPastTheRowsPresentCountWaitsForTheNextScan) {
    LevelSpec spec;
    spec.grid = {"2 5 3 3 3", "2 1 4 1 4", "2 4 1 4 1", "1 5 4 5 3"};
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    game.TapCell(4, 3);  // 3 -> 2: no run of its own
    const auto board = game.BoardText();
    int emptied = 0;
    for (int r = 0; r < 3; ++r) emptied += board[static_cast<std::size_t>(r)][0] == '.' ? 1 : 0;
    EXPECT_EQ(emptied, 2) << "the column run merged, one egg stays";
    EXPECT_EQ(board[0].substr(4), "3 3 3") << "the row run beyond the bound is untouched";
}

}  // namespace
