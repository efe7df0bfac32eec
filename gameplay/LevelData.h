#pragma once
// One level: everything that differs between levels. The board, the merge rules, the goal display
// and the pre-game screen read it and never change it.
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/sheet/SheetData.h"
#include "gameplay/GameTypes.h"
#include "gameplay/TargetData.h"

namespace Kelo {
class SheetGrid;
}

// One row of the refill's drop table.
struct DropObjectChance {
    int level = 1;    // 1-based egg number (egg level + 1)
    int chance = 10;  // weight in the weighted draw

    bool operator==(const DropObjectChance&) const = default;
};

// Older layout holders that nothing reads; kept so level assets keep their declared shape.
struct SquareBlocks {
    SquareType obstacle = SquareType::None;
};

struct FieldData {
    int maxRows = 0;
    int maxColumns = 0;
    std::vector<SquareBlocks> levelSquares = std::vector<SquareBlocks>(25);
};

// A level whose drop table cannot serve the asked draw.
class LevelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelData {
public:
    // Box pictures drawn for 1, 2 and 3 hit points: the most a box may start with.
    static constexpr int BoxPictureCount = 3;
    // The board's scans and their pass limit are sized for at most this many cells.
    static constexpr int MaxCells = 300;
    // The scene's camera and mask tables frame grids of up to this many cells a side.
    static constexpr int MaxSide = 12;
    static constexpr int EggNumberCount = 5;  // egg numbers 1-5 of level design, levels 0-4 in code

    std::string levelName = "Level 1";
    std::vector<bool> boosterAllowed{true, true, true};  // rockets, TNT and colour ball, helicopter
    int moveCount = 25;
    int leftComboAllowed = 6;  // period of the refill's combo allowance
    std::vector<TargetData> targetDataArray;
    std::vector<int> dropObjectOrder;
    std::vector<DropObjectChance> dropObjectChances;
    int row = 5;
    int column = 5;
    // Per cell, index column + row × column, row 0 at the top.
    std::vector<int> levelNumbers;  // 0-based egg level
    std::vector<SquareType> squareTypes;
    std::vector<int> boxHealth;

    // Fills this level from the block headed by levelName on the page; throws LevelTextError.
    void LoadData(const Kelo::SheetGrid& manager);
    void LoadData(const std::vector<Kelo::VSData>& columns);

    // A weighted random egg level from the drop table.
    int GetDropLevel() const;
    // The egg level of the ordered walk's entry at order; the walk skips the table's last entry.
    int GetDropJustOrdered(int order) const;
    // Whether that walk, which never reaches the last row, meets two different eggs; with one it cannot
    // pick an egg unlike a group's.
    static bool OrderedDropVaries(const std::vector<DropObjectChance>& table);

    // The cell arrays' index of (col, row), checked against the grid.
    int CellIndex(int col, int cellRow) const;
};
