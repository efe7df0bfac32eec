#include <gtest/gtest.h>

#include "framework/sheet/SheetGrid.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelText.h"

namespace {

using Lines = std::vector<std::vector<std::string>>;

std::vector<Kelo::VSData> Page(const Lines& lines) {
    Kelo::SheetGrid grid;
    grid.SetAnswer(Kelo::SheetGrid::AnswerOf(lines));
    return grid.columns;
}

LevelData Loaded(const Lines& lines, const std::string& name = "Level 3") {
    LevelData level;
    level.levelName = name;
    level.LoadData(Page(lines));
    return level;
}

const Lines ExampleBlock = {
    {"Level 3", "20", "5x4", "1/1/0", "L2-G10", "B-G4", "10", "10", "5"},
    {"1", "2", "!", "2", "1"},
    {"3", "2B3", "1", "G2", "3"},
    {"2", "1", "T", "1", "2"},
    {"1", "3", "2", "3", "!"},
};

TEST(LevelTextExample, ReadsEveryField) {
    const LevelData level = Loaded(ExampleBlock);
    EXPECT_EQ(level.moveCount, 20);
    EXPECT_EQ(level.column, 5);
    EXPECT_EQ(level.row, 4);
    EXPECT_EQ(level.boosterAllowed, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(level.targetDataArray, (std::vector<TargetData>{{TargetType::DesiredSquare, 10, 2}, {TargetType::Box, 4, 1}}));
    EXPECT_EQ(level.dropObjectChances, (std::vector<DropObjectChance>{{1, 10}, {2, 10}, {3, 5}}));
    EXPECT_EQ(level.leftComboAllowed, 6);

    using enum SquareType;
    EXPECT_EQ(level.squareTypes, (std::vector<SquareType>{Normal, Normal, None, Normal, Normal,  //
                                                          Normal, Box, Normal, Grass, Normal,    //
                                                          Normal, Normal, Tnt, Normal, Normal,   //
                                                          Normal, Normal, Normal, Normal, None}));
    EXPECT_EQ(level.levelNumbers, (std::vector<int>{0, 1, 0, 1, 0, 2, 2, 0, 1, 2, 1, 0, 0, 0, 1, 0, 2, 1, 2, 0}));
    EXPECT_EQ(level.boxHealth[level.CellIndex(1, 1)], 2);
    EXPECT_EQ(std::count(level.boxHealth.begin(), level.boxHealth.end(), 0), 19);
}

TEST(LevelTextHeader, IsFoundByExactCellEquality) {
    const Lines page = {
        {"Level 10", "30", "1x1", "1/1/1", "R-G5", "1", "1"}, {"4"},
        {"Level 1", "12", "2x1", "1/1", "A7", "R-G30", "x", "0", "3,0", "0", "7"}, {"G2", "5"},
    };
    const LevelData level = Loaded(page, "Level 1");
    EXPECT_EQ(level.moveCount, 12);
    EXPECT_EQ(level.boosterAllowed, (std::vector<bool>{true, true}));
    EXPECT_EQ(level.targetDataArray,
              (std::vector<TargetData>{{TargetType::Grass, 7, 1}, {TargetType::RandomSquare, 30, 0}}));
    // Drop rows count only the non-zero weights before them; "3,0" reads as 3.
    EXPECT_EQ(level.dropObjectChances, (std::vector<DropObjectChance>{{1, 3}, {2, 7}}));
    // The last block ends at the end of the page.
    EXPECT_EQ(level.squareTypes, (std::vector<SquareType>{SquareType::Grass, SquareType::Normal}));
    EXPECT_EQ(level.levelNumbers, (std::vector<int>{1, 4}));
}

TEST(LevelTextHeader, MissingNameLeavesTheLevelAsItWas) {
    const LevelData level = Loaded(ExampleBlock, "Level 4");
    const LevelData untouched;
    EXPECT_EQ(level.moveCount, untouched.moveCount);
    EXPECT_EQ(level.row, untouched.row);
    EXPECT_TRUE(level.squareTypes.empty());
}

TEST(LevelTextGrid, BoostersAndLetterOrder) {
    const LevelData level = Loaded({{"Level 3", "9", "7x1", "1/1/1", "R-G1", "1", "1"}, {"T", "H", "Y", "V", "C", "!", "xG3"}});
    using enum SquareType;
    EXPECT_EQ(level.squareTypes, (std::vector<SquareType>{Tnt, Helicopter, HorizontalExplainer, VerticalExplainer,
                                                          ColorBall, None, Grass}));
    EXPECT_EQ(level.levelNumbers, (std::vector<int>{0, 0, 0, 0, 0, 0, 2}));
}

struct MalformedCase {
    const char* what;
    Lines page;
    int row;
    int cell;
    const char* fragment;  // part of the error's text
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.what; }

class LevelTextRefuses : public testing::TestWithParam<MalformedCase> {};

TEST_P(LevelTextRefuses, NamingTheLevelRowAndCell) {
    const MalformedCase& c = GetParam();
    try {
        Loaded(c.page);
        FAIL() << c.what << " was accepted";
    } catch (const LevelTextError& e) {
        EXPECT_EQ(e.LevelName(), "Level 3");
        EXPECT_EQ(e.Row(), c.row) << c.what;
        EXPECT_EQ(e.Cell(), c.cell) << c.what;
        EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Level 3, row " + std::to_string(c.row + 1)), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelTextRefuses,
    testing::Values(
        MalformedCase{"short header", {{"Level 3", "20", "2x1"}, {"1", "2"}}, 0, 3, "cells B to D"},
        MalformedCase{"moves not a number", {{"Level 3", "many", "2x1", "1/1/1"}, {"1", "2"}}, 0, 1, "'many'"},
        MalformedCase{"size without x", {{"Level 3", "20", "5", "1/1/1"}}, 0, 2, "<columns>x<rows>"},
        MalformedCase{"size upper-case X", {{"Level 3", "20", "2X1", "1/1/1"}}, 0, 2, "<columns>x<rows>"},
        MalformedCase{"negative size", {{"Level 3", "20", "-2x1", "1/1/1"}}, 0, 2, "outside 1 to 300"},
        MalformedCase{"huge size", {{"Level 3", "20", "1000x1000", "1/1/1"}}, 0, 2, "outside 1 to 300"},
        MalformedCase{"empty switch", {{"Level 3", "20", "2x1", "1//1"}}, 0, 3, "''"},
        MalformedCase{"empty goal cell", {{"Level 3", "20", "2x1", "1/1/1", "R-G5", "", "10"}}, 0, 5, "''"},
        MalformedCase{"egg goal without count", {{"Level 3", "20", "2x1", "1/1/1", "L3"}}, 0, 4, "L<egg number>-G<count>"},
        MalformedCase{"letter outside the tables", {{"Level 3", "20", "2x1", "1/1/1", "Q5"}}, 0, 4, "'Q5'"},
        MalformedCase{"box without egg", {{"Level 3", "20", "2x1", "1/1/1", "R-G5"}, {"1", "2B"}}, 1, 1, "<hit points>B<egg number>"},
        MalformedCase{"grass without egg", {{"Level 3", "20", "2x1", "1/1/1", "R-G5"}, {"G", "2"}}, 1, 0, "G<egg number>"},
        MalformedCase{"empty grid cell", {{"Level 3", "20", "2x1", "1/1/1", "R-G5"}, {"", "2"}}, 1, 0, "''"},
        MalformedCase{"empty row in block", {{"Level 3", "20", "2x2", "1/1/1", "R-G5"}, {"1", "2"}, {}, {"2", "1"}}, 2, 0, "empty row"},
        MalformedCase{"row past the grid", {{"Level 3", "20", "2x1", "1/1/1", "R-G5"}, {"1", "2"}, {"2", "1"}}, 2, 0, "more cells than its size 2x1"},
        MalformedCase{"row longer than the grid", {{"Level 3", "20", "2x1", "1/1/1", "R-G5"}, {"1", "2", "3"}}, 1, 2, "more cells"}));

TEST(LevelTextRefusesWhat, KeepsWhatWasWrittenBefore) {
    LevelData level;
    level.levelName = "Level 3";
    EXPECT_THROW(level.LoadData(Page({{"Level 3", "20", "2x1", "1/0/1", "R-G5", "bad"}})), LevelTextError);
    EXPECT_EQ(level.moveCount, 20);
    EXPECT_EQ(level.column, 2);
    EXPECT_EQ(level.boosterAllowed, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(level.targetDataArray.empty());  // goals are written only after the whole header
}

TEST(LevelTextCellName, IsSpreadsheetStyle) {
    EXPECT_EQ(LevelText::CellName(0, 0), "A1");
    EXPECT_EQ(LevelText::CellName(5, 2), "C6");
    EXPECT_EQ(LevelText::CellName(9, 26), "AA10");
}

}  // namespace
