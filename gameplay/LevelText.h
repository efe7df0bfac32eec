#pragma once
// The level text format: a spreadsheet page of level blocks. A block is a header row (name, moves,
// "<columns>x<rows>", booster switches "1/1/0", then goal cells and drop weights) and one grid row per
// board row below it, up to the next row whose first cell contains "Level".
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sheet/SheetData.h"
#include "gameplay/GameTypes.h"
#include "gameplay/TargetData.h"

class LevelData;

// A block that cannot be read. Names the level, the page row and the cell (both 0-based in the
// fields, spreadsheet style in the text: "row 6, cell C6").
class LevelTextError : public std::runtime_error {
public:
    LevelTextError(const std::string& levelName, int row, int cell, const std::string& rule);
    const std::string& LevelName() const { return _levelName; }
    int Row() const { return _row; }
    int Cell() const { return _cell; }
    const std::string& Rule() const { return _rule; }

private:
    std::string _levelName;
    int _row;
    int _cell;
    std::string _rule;
};

// A header cell from cell 4 on.
struct HeaderCell {
    enum class Kind { Skipped, Goal, DropWeight };
    Kind kind = Kind::Skipped;
    TargetData goal;
    int weight = 0;
};

// A grid cell's start content.
struct GridCell {
    SquareType squareType = SquareType::None;
    int levelNumber = 0;  // 0-based egg level
    int boxHealth = 0;
};

class LevelText {
public:
    // Fills level from the block whose header holds level.levelName; leaves it as it was when no row
    // does. Moves, size and switches are written before any later cell is read.
    static void Load(LevelData& level, const std::vector<Kelo::VSData>& columns);

    // The first row with a cell equal to name, or -1.
    static int FindHeader(const std::vector<Kelo::VSData>& columns, std::string_view name);
    // Whether the row starts a block.
    static bool IsHeader(const Kelo::VSData& line);

    // Both throw Kelo::FormatError naming the text.
    static HeaderCell ReadHeaderCell(std::string_view text);
    static GridCell ReadGridCell(std::string_view text);

    // "C6": the spreadsheet name of 0-based (row, cell).
    static std::string CellName(int row, int cell);
    static std::string_view Text(const Kelo::SheetCell& cell);
};
