/*
 * Reads one level's block of sheet rows into a LevelData: moves, size, booster switches, goals and
 * drop weights from the header row, then the grid rows below it. Load finds the header by the
 * level's name and hands over to BlockReader, which passes each cell to a small text parser. Those
 * parsers throw FormatError without knowing where they are, and ReadCell turns it into a
 * LevelTextError with row and cell. The parsing is lenient about ranges, such as egg numbers and
 * box health, which the pack reader checks afterwards.
 */
#include "gameplay/LevelText.h"

#include "engine/core/Errors.h"
#include "framework/StringExtensions.h"
#include "gameplay/LevelData.h"

using Kelo::FormatError;
using Kelo::StringExtensions;

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Splits at the part and joins what is left, so "R-G40" without "R-G" becomes "40", ready to be
// read as a number.
std::string RemoveAll(std::string_view text, std::string_view part) {
    std::string out;
    for (const std::string& piece : StringExtensions::Split(text, part)) out += piece;
    return out;
}

// A number inside a cell; a failure names the whole cell and the form it should have.
int Number(std::string_view part, std::string_view cell, std::string_view form) {
    try {
        return StringExtensions::KeToInt(part);
    } catch (const FormatError&) {
        throw FormatError("'" + std::string(cell) + "' does not read as " + std::string(form));
    }
}

HeaderCell Goal(TargetType type, int count, int desiredNumber) {
    HeaderCell cell;
    cell.kind = HeaderCell::Kind::Goal;
    cell.goal = TargetData(type, count, desiredNumber);
    return cell;
}

std::string SizeText(const LevelData& level) { return std::to_string(level.column) + "x" + std::to_string(level.row); }

}  // namespace

// Row and cell are kept zero-based for callers, while the message counts from one: row 4 and cell
// 2 read as "row 5, cell C5".
LevelTextError::LevelTextError(const std::string& levelName, int row, int cell, const std::string& rule)
    : std::runtime_error(levelName + ", row " + std::to_string(row + 1) + ", cell " + LevelText::CellName(row, cell) +
                         ": " + rule),
      _levelName(levelName),
      _row(row),
      _cell(cell),
      _rule(rule) {}

// An empty cell reads as empty text. The view points into the cell, so it must not outlive the
// sheet rows.
std::string_view LevelText::Text(const Kelo::SheetCell& cell) {
    return cell ? std::string_view(*cell) : std::string_view();
}

// Column letters have no zero digit, hence the n - 1 in both steps. Cell 25 gives Z, cell 26 gives
// AA, and cell 27 gives B first and then A in front of it, AB.
std::string LevelText::CellName(int row, int cell) {
    std::string letters;
    for (int n = cell + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(row + 1);
}

// Compares whole cells, in every column and not just the first, and returns the first row that
// matches or -1.
int LevelText::FindHeader(const std::vector<Kelo::VSData>& columns, std::string_view name) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        for (const Kelo::SheetCell& cell : columns[i].rows)
            if (cell && *cell == name) return static_cast<int>(i);
    return -1;
}

bool LevelText::IsHeader(const Kelo::VSData& line) {
    return !line.rows.empty() && Contains(Text(line.rows[0]), "Level");
}

// The letters are tried in a fixed order and the first one found decides, so an "x" anywhere makes
// the cell skipped whatever else it holds. Text without any of the letters must be a plain number.
HeaderCell LevelText::ReadHeaderCell(std::string_view text) {
    if (Contains(text, "x")) return HeaderCell{};
    if (Contains(text, "L")) {
        // "L3-G15" loses its L and splits at "-G" into "3" and "15": 15 eggs of number 3.
        const auto parts = StringExtensions::Split(RemoveAll(text, "L"), "-G");
        constexpr std::string_view form = "an egg goal, L<egg number>-G<count> like L3-G15";
        if (parts.size() < 2) throw FormatError("'" + std::string(text) + "' does not read as " + std::string(form));
        const int desired = Number(parts[0], text, form);
        return Goal(TargetType::DesiredSquare, Number(parts[1], text, form), desired);
    }
    if (Contains(text, "R"))
        return Goal(TargetType::RandomSquare, Number(RemoveAll(text, "R-G"), text, "an any-egg goal, R-G<count>"), 0);
    if (Contains(text, "B"))
        return Goal(TargetType::Box, Number(RemoveAll(text, "B-G"), text, "a box goal, B-G<count>"), 1);
    if (Contains(text, "A"))
        return Goal(TargetType::Grass, Number(RemoveAll(text, "A"), text, "a grass goal, A<count>"), 1);
    HeaderCell cell;
    cell.weight = Number(text, text, "a drop weight or a goal (L3-G15, R-G40, B-G6, A12)");
    // A weight of 0 is skipped, not stored, so it uses up no egg number. A negative weight still
    // counts as a drop weight here.
    cell.kind = cell.weight != 0 ? HeaderCell::Kind::DropWeight : HeaderCell::Kind::Skipped;
    return cell;
}

// Here too the first matching letter decides. Egg numbers are stored one lower than written: "2B3"
// becomes a box with health 2 and levelNumber 2, and a plain "1" becomes 0.
GridCell LevelText::ReadGridCell(std::string_view text) {
    if (Contains(text, "!")) return GridCell{};
    if (Contains(text, "B")) {
        const auto parts = StringExtensions::Split(text, "B");
        constexpr std::string_view form = "a box, <hit points>B<egg number> like 2B3";
        if (parts.size() < 2) throw FormatError("'" + std::string(text) + "' does not read as " + std::string(form));
        const int health = Number(parts[0], text, form);
        return GridCell{SquareType::Box, Number(parts[1], text, form) - 1, health};
    }
    if (Contains(text, "G")) {
        const auto parts = StringExtensions::Split(text, "G");
        return GridCell{SquareType::Grass, Number(parts[1], text, "a grass cell, G<egg number> like G2") - 1, 0};
    }
    // Boosters carry levelNumber 0, the same value as egg 1, so the square type has to be looked
    // at before the number means anything.
    if (Contains(text, "T")) return GridCell{SquareType::Tnt, 0, 0};
    if (Contains(text, "H")) return GridCell{SquareType::Helicopter, 0, 0};
    if (Contains(text, "Y")) return GridCell{SquareType::HorizontalExplainer, 0, 0};
    if (Contains(text, "V")) return GridCell{SquareType::VerticalExplainer, 0, 0};
    if (Contains(text, "C")) return GridCell{SquareType::ColorBall, 0, 0};
    return GridCell{SquareType::Normal,
                    Number(text, text, "a grid cell: an egg number 1-5, !, 2B3, G2, T, H, Y, V or C") - 1, 0};
}

namespace {

// Fills the caller's level in place, step by step. When a cell fails, the exception leaves the
// level partly filled, so it should be discarded.
class BlockReader {
public:
    BlockReader(LevelData& level, const std::vector<Kelo::VSData>& columns, int header)
        : _level(level), _columns(columns), _header(header) {}

    void Read() {
        const auto& cells = _columns[_header].rows;
        // Must come first, because the size cell is indexed directly below.
        if (cells.size() < 4)
            Fail(_header, static_cast<int>(cells.size()),
                 "the header needs moves, size and booster switches in cells B to D");
        _level.moveCount = ReadCell(_header, 1, [](std::string_view t) { return StringExtensions::KeToInt(t); });
        ReadSize(LevelText::Text(cells[2]));
        const auto switches =
            ReadCell(_header, 3, [](std::string_view t) { return StringExtensions::KeToArray<int>(t, "/"); });
        _level.boosterAllowed.assign(switches.size(), false);
        for (std::size_t i = 0; i < switches.size(); ++i) _level.boosterAllowed[i] = switches[i] == 1;
        ReadGoalsAndDrops(cells);
        // Comes after ReadSize, since the arrays are sized from the row and column it stores.
        ReadGrid();
    }

private:
    [[noreturn]] void Fail(int row, int cell, const std::string& rule) {
        throw LevelTextError(_level.levelName, row, cell, rule);
    }

    // Runs a parser on one cell and adds the place to its failure, so the parsers need not know
    // about rows and cells.
    template <class F>
    auto ReadCell(int row, int cell, F read) -> decltype(read(std::string_view())) {
        try {
            return read(LevelText::Text(engine::At(_columns[row].rows, cell, "cell")));
        } catch (const FormatError& e) {
            Fail(row, cell, e.what());
        }
    }

    void ReadSize(std::string_view text) {
        const auto parts = StringExtensions::Split(text, "x");
        if (parts.size() < 2)
            Fail(_header, 2, "the size '" + std::string(text) + "' does not read as <columns>x<rows>");
        // The lambda ignores the cell text it is given and parses the part already split off;
        // ReadCell is used for its error handling.
        const int column = ReadCell(_header, 2, [&](std::string_view) { return StringExtensions::KeToInt(parts[0]); });
        const int row = ReadCell(_header, 2, [&](std::string_view) { return StringExtensions::KeToInt(parts[1]); });
        // Widened before multiplying, so that two large sides cannot overflow int and slip under
        // the limit.
        if (column < 0 || row < 0 || static_cast<long long>(column) * row > LevelData::MaxCells)
            Fail(
                _header, 2,
                "the size " + std::string(text) + " is outside 1 to " + std::to_string(LevelData::MaxCells) + " cells");
        _level.column = column;
        _level.row = row;
    }

    // Weights 10, 0, 5 become egg 1 with weight 10 and egg 2 with weight 5; the zero leaves no gap
    // in the numbering. Both lists are moved into the level after the last cell has been read.
    void ReadGoalsAndDrops(const std::vector<Kelo::SheetCell>& cells) {
        std::vector<TargetData> goals;
        std::vector<DropObjectChance> drops;
        for (int k = 4; k < static_cast<int>(cells.size()); ++k) {
            const HeaderCell cell = ReadCell(_header, k, LevelText::ReadHeaderCell);
            if (cell.kind == HeaderCell::Kind::Goal) goals.push_back(cell.goal);
            // Rows are numbered by the non-zero weights before them, not by cell position.
            if (cell.kind == HeaderCell::Kind::DropWeight)
                drops.push_back(DropObjectChance{static_cast<int>(drops.size()) + 1, cell.weight});
        }
        _level.dropObjectChances = std::move(drops);
        _level.targetDataArray = std::move(goals);
    }

    void ReadGrid() {
        const long long total = static_cast<long long>(_level.row) * _level.column;
        _level.levelNumbers.assign(static_cast<std::size_t>(total), 0);
        // Cells that no grid row reaches stay void.
        _level.squareTypes.assign(static_cast<std::size_t>(total), SquareType::None);
        _level.boxHealth.assign(static_cast<std::size_t>(total), 0);
        for (int j = 0; _header + 1 + j < static_cast<int>(_columns.size()); ++j) {
            const int r = _header + 1 + j;
            const auto& cells = _columns[r].rows;
            if (cells.empty())
                Fail(r, 0,
                     "an empty row inside the block; a grid row needs " + std::to_string(_level.column) + " cells");
            // The next level's header ends the grid; for the last block the loop ends with the
            // sheet.
            if (LevelText::IsHeader(_columns[r])) return;
            const long long n = static_cast<long long>(cells.size());
            for (int k = 0; k < static_cast<int>(n); ++k) {
                // The stride is this row's own cell count, so the index agrees with k + j * column
                // only if the row is exactly as wide as the size says. PackReader ensures that
                // through CheckShape before it loads a level.
                const long long entry = k + j * n;
                // Stops before a surplus cell would be written past the end of the three arrays.
                if (entry >= total)
                    Fail(r, k,
                         "the grid holds more cells than its size " + SizeText(_level) +
                             " (more grid rows or longer rows)");
                const GridCell cell = ReadCell(r, k, LevelText::ReadGridCell);
                const auto at = static_cast<std::size_t>(entry);
                _level.squareTypes[at] = cell.squareType;
                _level.levelNumbers[at] = cell.levelNumber;
                _level.boxHealth[at] = cell.boxHealth;
            }
        }
    }

    LevelData& _level;
    const std::vector<Kelo::VSData>& _columns;
    int _header;
};

}  // namespace

// A name that is not in the sheet leaves the level untouched and raises no error, so a caller that
// needs the level must check for its block itself, as PackReader does.
void LevelText::Load(LevelData& level, const std::vector<Kelo::VSData>& columns) {
    const int header = FindHeader(columns, level.levelName);
    if (header < 0) return;
    BlockReader(level, columns, header).Read();
}
