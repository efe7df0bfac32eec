#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/StringExtensions.h"
#include "framework/sheet/SheetGrid.h"

namespace {

using nlohmann::json;
using Kelo::SheetCell;
using Kelo::SheetGrid;
using Cells = std::vector<SheetCell>;

Cells CellsOf(const std::vector<Kelo::VSData>& lines, std::size_t i) { return lines.at(i).rows; }
Cells CellsOf(const std::vector<Kelo::SheetColumn>& columns, std::size_t j) {
    Cells cells;
    for (std::size_t i = 0; i < columns.at(j).length; ++i) cells.push_back(columns[j].At(i));
    return cells;
}

TEST(SheetGridAnswer, RowsColumnsAndDictionaryOfAThreeRowPage) {
    SheetGrid grid;
    grid.SetAnswer(json::parse(R"({"values": [["Name", "Moves"], ["L1", "20"], ["L2"]]})"));
    ASSERT_EQ(grid.columns.size(), 3u);
    EXPECT_EQ(CellsOf(grid.columns, 1), (Cells{"L1", "20"}));
    EXPECT_EQ(CellsOf(grid.columns, 2), (Cells{"L2"}));
    ASSERT_EQ(grid.rows.size(), 2u);
    EXPECT_EQ(CellsOf(grid.rows, 0), (Cells{"Name", "L1", "L2"}));
    EXPECT_EQ(CellsOf(grid.rows, 1), (Cells{"Moves", "20", std::nullopt}));
    EXPECT_EQ(grid.GetListOnTheData("Name"), (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(grid.GetListOnTheData("Moves"), (std::vector<std::string>{"20"}));
    EXPECT_EQ(grid.data["values"][0][0], "Name");
}

TEST(SheetGridAnswer, AColumnEndsAtItsFirstGapAndAnEmptyHeaderHasNoEntry) {
    SheetGrid grid;
    grid.SetAnswer(json::parse(R"({"values": [["H", "", "N"], ["a", "x", null], ["", "y", 5], ["b"]]})"));
    EXPECT_EQ(grid.GetListOnTheData("H"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(grid.GetListOnTheData("N"), (std::vector<std::string>{}));  // stops at the null
    ASSERT_EQ(grid.sheetDataList.size(), 2u);
    EXPECT_EQ(CellsOf(grid.rows, 1), (Cells{"", "x", "y", std::nullopt}));
    EXPECT_EQ(CellsOf(grid.rows, 2), (Cells{"N", std::nullopt, "5", std::nullopt}));
    EXPECT_EQ(CellsOf(grid.columns, 1), (Cells{"a", "x", std::nullopt}));
}

TEST(SheetGridAnswer, ASecondPageReplacesTheGridAndItsSharedHeaders) {
    SheetGrid grid;
    grid.SetAnswer(json::parse(R"({"values": [["A", "B"], ["1", "2"]]})"));
    grid.SetAnswer(json::parse(R"({"values": [["B"], ["3"], ["4"]]})"));
    EXPECT_EQ(grid.columns.size(), 3u);
    EXPECT_EQ(grid.rows.size(), 1u);
    ASSERT_EQ(grid.sheetDataList.size(), 2u);
    EXPECT_EQ(grid.GetListOnTheData("A"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(grid.GetListOnTheData("B"), (std::vector<std::string>{"3", "4"}));
    grid.ClearDictionary();
    EXPECT_TRUE(grid.sheetDataList.empty());
}

TEST(SheetGridAnswer, EmptyPagesAndMalformedAnswers) {
    SheetGrid grid;
    grid.SetAnswer(json::parse(R"({"values": [["A"], ["1"]]})"));
    for (const char* bad : {R"([1])", R"({"values": 3})", R"({"values": [["A"], "row"]})"})
        EXPECT_THROW(grid.SetAnswer(json::parse(bad)), Kelo::FormatError) << bad;
    EXPECT_EQ(grid.columns.size(), 2u);  // a refused answer changes nothing
    grid.SetAnswer(json::parse(R"({"range": "Sheet1"})"));  // the service leaves out "values" for an empty page
    EXPECT_TRUE(grid.columns.empty());
    EXPECT_TRUE(grid.rows.empty());
    grid.SetAnswer(json::parse(R"({"values": [[], ["x"]]})"));
    EXPECT_EQ(grid.columns.size(), 2u);
    EXPECT_TRUE(grid.rows.empty());
}

// A wide first row over many empty rows once cost width x rows cells; now only the cells present.
TEST(SheetGridAnswer, TheGridHoldsOnlyTheCellsPresentUpToALimit) {
    SheetGrid grid;
    json values = json::array({json(std::vector<std::string>(2000, "h"))});
    for (int i = 0; i < 2000; ++i) values.push_back(json::array());
    values.push_back(json::array({"a", nullptr, "c"}));
    grid.SetAnswer(json{{"values", values}});
    ASSERT_EQ(grid.rows.size(), 2000u);
    std::size_t held = 0;
    for (const Kelo::SheetColumn& column : grid.rows) held += column.cells.size();
    EXPECT_EQ(held, 2002u);
    EXPECT_EQ(grid.rows[2].length, 2002u);
    EXPECT_EQ(grid.rows[2].At(2001), SheetCell("c"));
    EXPECT_EQ(grid.rows[1].At(2001), std::nullopt);
    EXPECT_EQ(grid.rows[1].At(5000), std::nullopt);

    const json full = json{{"values", json::array({json(std::vector<std::string>(SheetGrid::MaxCells, ""))})}};
    EXPECT_NO_THROW(grid.SetAnswer(full));
    json over = full;
    over["values"].push_back(json::array({"x"}));
    try {
        grid.SetAnswer(over);
        FAIL() << "an answer past the limit was taken";
    } catch (const Kelo::FormatError& e) {
        EXPECT_EQ(std::string(e.what()), "the sheet answer holds more than 250000 cells");
    }
}

TEST(SheetGridAnswer, ARefusalNamesTheFaultButNotTheText) {
    SheetGrid grid;
    for (const json& bad : {json("echoed secret-key"), json{{"values", "secret-key"}}}) {
        try {
            grid.SetAnswer(bad);
            FAIL();
        } catch (const Kelo::FormatError& e) {
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
        }
    }
}

TEST(SheetGridDictionary, MissingColumnLogsAndAnswersNone) {
    SheetGrid grid;
    engine::LogCapture log;
    EXPECT_EQ(grid.GetListOnTheData("Test_2"), std::nullopt);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{"!!There is no collum with this name"}));
    grid.BuildDictionary("Test_2", {"a"});
    grid.BuildDictionary("Test_2", {"b", "c"});
    EXPECT_EQ(grid.sheetDataList.size(), 1u);
    EXPECT_EQ(grid.GetListOnTheData("Test_2"), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
