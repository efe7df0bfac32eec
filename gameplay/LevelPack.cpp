/*
 * Turns a pack's sheet text and manifest text into a LevelCatalog, or throws a LevelPackError for
 * the first broken rule it meets. The sheet's rows are cut into blocks at their header rows, and
 * the levels are then read in manifest order. Each level has its block's shape checked, is parsed
 * by LevelData::LoadData, and then has its header, grid and playability judged from the parsed
 * data. Combo periods and replacement drop tables from the manifest go in last, once the levels
 * exist. Row and cell indexes are zero-based until an error turns them into a line number and a
 * cell name.
 */
#include "gameplay/LevelPack.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "framework/StringExtensions.h"
#include "framework/sheet/SheetGrid.h"
#include "gameplay/LevelManifest.h"
#include "gameplay/LevelText.h"

using Kelo::StringExtensions;

namespace {

std::string ErrorLine(const std::string& file, int line, const std::string& cell, const std::string& rule) {
    std::string text = file;
    if (line > 0) text.append(":").append(std::to_string(line));
    if (!cell.empty()) text.append(": ").append(cell);
    text.append(": ").append(rule);
    // One line, whatever a quoted name holds.
    std::replace_if(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, ' ');
    // The lambda takes unsigned char so that UTF-8 bytes of 0x80 and above stay as they are; as
    // signed values they would be negative and count as control characters.
    return text;
}

}  // namespace

// The base class gets the joined, cleaned line for what(), while the members keep the separate
// parts exactly as they were passed.
LevelPackError::LevelPackError(const std::string& file, int line, const std::string& cell, const std::string& rule)
    : std::runtime_error(ErrorLine(file, line, cell, rule)), _file(file), _line(line), _cell(cell), _rule(rule) {}

// Row r of the result is line r + 1 of the file, because empty lines before the last filled one
// keep their place. The line numbers in errors rest on this.
std::vector<std::vector<std::string>> LevelPack::SheetLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a spreadsheet export's byte-order mark
    std::vector<std::vector<std::string>> lines;
    for (std::string line : StringExtensions::Split(text, "\n")) {
        std::erase(line, '\r');
        std::vector<std::string> cells = StringExtensions::Split(line, "\t");
        while (!cells.empty() && cells.back().empty()) cells.pop_back();
        // Only empty cells at the end of a line are gone by now. An empty cell between filled ones
        // stays, so the cells after it keep their column letters.
        lines.push_back(std::move(cells));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelPackError(path.generic_string(), 0, "", std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A level block: its header row and the rows up to the next header.
struct Block {
    std::string name;
    // Zero-based row of the header; the grid starts on the row after it.
    int header;
    int end;  // first row after the block
};

// Holds the rows and the manifest for one pass over a pack. Read may be called once per object, as
// FindBlocks appends to _blocks without clearing it.
class PackReader {
public:
    PackReader(const std::string& sheetName, const std::string& manifestName, std::vector<Kelo::VSData> rows,
               LevelManifest manifest)
        : _sheetName(sheetName), _manifestName(manifestName), _rows(std::move(rows)), _manifest(std::move(manifest)) {}

    // The order matters: FindBlocks fills the list that ReadLevel searches, and the combo and drop
    // entries are matched by name against levels that are already in the catalog.
    LevelCatalog Read() {
        FindBlocks();
        LevelCatalog catalog;
        for (const LevelManifest::Name& entry : _manifest.levels) catalog.levels.push_back(ReadLevel(entry));
        for (const LevelManifest::Loop& loop : _manifest.loopsLevel) catalog.LoopsLevel.push_back(loop.index);
        for (const LevelManifest::Combo& combo : _manifest.leftComboAllowed)
            for (LevelData& level : catalog.levels)
                if (level.levelName == combo.name) {
                    // The period is stored before the check, but the check itself reads the period
                    // from the manifest entry and takes just the booster switches from the level,
                    // which were set when it was parsed.
                    level.leftComboAllowed = combo.period;
                    CheckCombo(combo, level);
                }
        // Replaces the table parsed from the header as a whole; the two are not merged.
        // CheckGoalsAndDrops has already skipped the refill check for these levels, because their
        // header weights are not what the game will draw from.
        for (const LevelManifest::Drops& drops : _manifest.dropTable)
            for (LevelData& level : catalog.levels)
                if (level.levelName == drops.name) level.dropObjectChances = drops.table;
        return catalog;
    }

private:
    // Takes zero-based indexes and only does arithmetic on them, so it may be given a cell past
    // the end of a row or a row past the end of the sheet to point at something that is absent.
    [[noreturn]] void Fail(int row, int cell, const std::string& level, const std::string& rule) const {
        throw LevelPackError(_sheetName, row + 1, LevelText::CellName(row, cell),
                             level.empty() ? rule : level + ": " + rule);
    }

    // Does no range check of its own. Callers first make sure that the cell exists, through
    // IsHeader for the first cell of a header and through CheckShape for the rest.
    std::string_view Text(int row, int cell) const { return LevelText::Text(_rows[row].rows[cell]); }
    int CellCount(int row) const { return static_cast<int>(_rows[row].rows.size()); }

    // Walks the rows once. A header row closes the block before it and opens a new one, and other
    // rows belong to the block that is open. Blocks without a manifest entry are refused here;
    // manifest entries without a block are refused in ReadLevel.
    void FindBlocks() {
        std::map<std::string, int> known;
        for (int r = 0; r < static_cast<int>(_rows.size()); ++r) {
            if (!LevelText::IsHeader(_rows[r])) {
                // Applies to rows above the first header, empty ones included. Later rows that are
                // not headers pass here and are judged by CheckShape.
                if (_blocks.empty())
                    Fail(r, 0, "",
                         "this line is outside every level block; a block starts with a row whose first "
                         "cell contains \"Level\"");
                continue;
            }
            const std::string name(Text(r, 0));
            // When the name is already known, emplace changes nothing and returns the earlier
            // entry, which is how the message can give the first line as well.
            if (const auto [at, added] = known.emplace(name, r); !added)
                Fail(r, 0, name, "the name is used twice (first on line " + std::to_string(at->second + 1) + ")");
            if (!_blocks.empty()) _blocks.back().end = r;
            // The end is set to the row count for now and is cut back when another header turns
            // up. With headers on rows 0 and 10 of 20, the blocks end at 10 and 20.
            _blocks.push_back(Block{name, r, static_cast<int>(_rows.size())});
        }
        if (_blocks.empty())
            throw LevelPackError(_sheetName, 0, "",
                                 "no level block; a block starts with a row whose first cell "
                                 "contains \"Level\"");
        for (const Block& block : _blocks)
            if (!_manifest.Lists(block.name))
                Fail(block.header, 0, block.name, "the level is not in the level list of " + _manifestName);
    }

    // CheckShape has to come before LoadData, and the remaining checks after it, because they
    // index the parsed arrays by the size that the shape check confirmed.
    LevelData ReadLevel(const LevelManifest::Name& entry) {
        const auto found =
            std::find_if(_blocks.begin(), _blocks.end(), [&](const Block& b) { return b.name == entry.name; });
        if (found == _blocks.end())
            throw LevelPackError(_manifestName, entry.line, "levels",
                                 "\"" + entry.name + "\" has no block in " + _sheetName);
        const Block& block = *found;
        CheckShape(block);
        LevelData level;
        level.levelName = entry.name;
        // FindHeader matches the name in any cell of any row, so a stray cell above the block
        // would win over the real header. The header itself holds the name, so the search cannot
        // come back with -1 here.
        if (const int first = LevelText::FindHeader(_rows, entry.name); first != block.header)
            Fail(first, 0, entry.name,
                 "a cell of this line holds the level's name, so the level would be read from here");
        try {
            level.LoadData(_rows);
        } catch (const LevelTextError& e) {
            // The text error carries zero-based indexes too, so they go to Fail unchanged and come
            // out with the file name and line added.
            Fail(e.Row(), e.Cell(), e.LevelName(), e.Rule());
        }
        CheckHeader(block, level);
        CheckGrid(block, level);
        CheckPlayable(block, level);
        return level;
    }

    // The size and the grid's outline, checked before the parse so that every later cell has its place.
    void CheckShape(const Block& block) {
        const int h = block.header;
        // CellCount(h) is the index of the first absent cell: a header on the first line with two
        // cells is reported at C1.
        if (CellCount(h) < 4)
            Fail(h, CellCount(h), block.name, "the header needs moves, size and booster switches in cells B to D");
        const std::string size(Text(h, 2));
        // Stricter than the text parser, which looks at the first two parts alone: "7x9x2" splits
        // into three and is refused here.
        const auto parts = StringExtensions::Split(size, "x");
        int column = 0, row = 0;
        try {
            // Thrown to the handler just below, so that a wrong number of parts and a part that is
            // not a number share one message.
            if (parts.size() != 2) throw Kelo::FormatError(size);
            column = StringExtensions::KeToInt(parts[0]);
            row = StringExtensions::KeToInt(parts[1]);
        } catch (const Kelo::FormatError&) {
            Fail(h, 2, block.name, "the size '" + size + "' does not read as <columns>x<rows>, like 7x9");
        }
        if (column < 1 || row < 1 || column > LevelData::MaxSide || row > LevelData::MaxSide)
            Fail(h, 2, block.name,
                 "the size " + size + " is outside 1 to " + std::to_string(LevelData::MaxSide) + " cells a side");
        // Rows between the header and the end of the block. A header on row 0 and an end of 10
        // give 9 lines, which fits a size of 7x9.
        const int lines = block.end - h - 1;
        for (int j = 0; j < lines; ++j) {
            const int r = h + 1 + j, n = CellCount(r);
            // Tested before the width, or an empty line would be reported as a grid line with 0
            // cells instead of as a gap.
            if (n == 0)
                Fail(r, 0, block.name, "an empty line inside the block (blocks follow each other without blank lines)");
            if (j >= row)
                Fail(r, 0, block.name,
                     "grid line " + std::to_string(j + 1) + " is one more than the " + std::to_string(row) +
                         " rows of the size " + size);
            // The smaller count points at the first cell that is absent or surplus. For a width of
            // 7, a line of 5 cells is reported at column F and a line of 9 at column H.
            if (n != column)
                Fail(r, std::min(n, column), block.name,
                     "the grid line has " + std::to_string(n) + " cells; the size " + size + " asks for " +
                         std::to_string(column));
        }
        // Longer blocks were refused inside the loop, so this leaves the short ones. The row named
        // is the one where the next grid line should have stood.
        if (lines < row)
            Fail(block.end, 0, block.name,
                 "the block has " + std::to_string(lines) + " grid lines; the size " + size + " asks for " +
                     std::to_string(row));
    }

    void CheckHeader(const Block& block, const LevelData& level) {
        const int h = block.header;
        if (level.moveCount < 1)
            Fail(h, 1, block.name, "the level needs at least 1 move, not " + std::to_string(level.moveCount));
        // Split again from the raw text, because the parsed switches have lost the difference: the
        // parser stores any number other than 1 as off, so a 2 would pass unnoticed.
        const auto switches = StringExtensions::Split(Text(h, 3), "/");
        if (switches.size() != 3)
            Fail(h, 3, block.name,
                 "the booster switches list " + std::to_string(switches.size()) +
                     " entries; a level lists 3 (rockets/TNT and colour ball/helicopter)");
        for (const std::string& part : switches)
            if (const int on = StringExtensions::KeToInt(part); on != 0 && on != 1)
                Fail(h, 3, block.name, "the booster switch " + part + " is neither 0 (off) nor 1 (on)");
        CheckGoalsAndDrops(block, level);
    }

    // Reads the header cells a second time instead of using the parsed lists, so that a refusal
    // can name the exact cell. Goals and weights start at cell index 4, column E, and may be
    // mixed.
    void CheckGoalsAndDrops(const Block& block, const LevelData& level) {
        const int h = block.header;
        const int boxes = Count(level, SquareType::Box), grass = Count(level, SquareType::Grass);
        int goals = 0, drops = 0, lastDrop = 0;
        // Wider than int so that the sum can pass the limit without overflowing: 2000000000 twice
        // gives 4000000000, which is then refused. The sum is tested after each cell, so it never
        // grows far beyond the limit.
        long long weights = 0;
        for (int k = 4; k < CellCount(h); ++k) {
            const std::string text(Text(h, k));
            const HeaderCell cell = LevelText::ReadHeaderCell(text);
            if (cell.kind == HeaderCell::Kind::DropWeight) ++drops, lastDrop = k;
            if (cell.weight < 0) Fail(h, k, block.name, "the drop weight " + text + " is below 0");
            // The refill draws one int below the weights' sum.
            if ((weights += cell.weight) > std::numeric_limits<int>::max())
                Fail(h, k, block.name,
                     "the drop weights add up to " + std::to_string(weights) + " here, past " +
                         std::to_string(std::numeric_limits<int>::max()) + ", the most the refill can draw from");
            if (drops > LevelData::EggNumberCount)
                Fail(h, k, block.name,
                     "the drop weight " + text + " would drop egg number " + std::to_string(drops) +
                         "; egg numbers are 1-5");
            if (cell.kind != HeaderCell::Kind::Goal) continue;
            CheckGoal(block, h, k, cell.goal, text, boxes, grass);
            ++goals;
        }
        if (goals == 0) Fail(h, 4, block.name, "the level has no goal (L3-G15, R-G40, B-G6 or A12 from cell E on)");
        if (drops < 2)
            Fail(h, CellCount(h), block.name,
                 "the level has " + std::to_string(drops) + " non-zero drop weights; the refill needs at least 2");
        // At least two non-zero weights have been counted by now, so the parsed table that
        // CheckRefill looks at has a last row.
        if (!HasDropTable(block.name)) CheckRefill(block, level, lastDrop);
    }

    bool HasDropTable(const std::string& name) const {
        return std::any_of(_manifest.dropTable.begin(), _manifest.dropTable.end(),
                           [&](const LevelManifest::Drops& d) { return d.name == name; });
    }

    // The header's weights as the refill uses them. The draw takes the first row whose running total
    // reaches a number below the total, so a last weight of 1 is never drawn; beside a group of equal
    // eggs the refill walks every row but the last for an egg unlike the group's, so two rows leave it
    // one egg, and a run that merged is rebuilt in place.
    void CheckRefill(const Block& block, const LevelData& level, int lastDrop) {
        const int h = block.header;
        // Weights 10, 5, 1 total 16, so the highest number drawn is 15. The running totals are 10,
        // 15, 16, and the second row already reaches 15. With a last weight of 2 the highest
        // number is 16, which only the last row reaches.
        if (level.dropObjectChances.back().chance == 1)
            Fail(h, lastDrop, block.name,
                 "the last drop weight is 1, which the draw never reaches, so egg " + std::to_string(level.dropObjectChances.back().level) +
                     " would never drop; give it 2 or more");
        if (!LevelData::OrderedDropVaries(level.dropObjectChances))
            Fail(h, lastDrop, block.name,
                 "the level has 2 non-zero drop weights; beside a group of equal eggs the refill walks every row "
                 "but the last, so it could only drop egg 1 there, also where egg 1 completes a run: give at least 3");
    }

    // With a combo period of 1 every refill egg beside a group copies the group's number. A run that
    // merges into nothing (a booster switch off) is then rebuilt at once, for ever.
    void CheckCombo(const LevelManifest::Combo& combo, const LevelData& level) const {
        if (combo.period != 1) return;
        const auto& on = level.boosterAllowed;
        if (std::all_of(on.begin(), on.end(), [](bool b) { return b; })) return;
        // Points at the manifest instead of the sheet, since the period was set there.
        throw LevelPackError(_manifestName, combo.line, "leftComboAllowed[\"" + combo.name + "\"]",
                             "the combo period 1 makes every refill egg beside a group copy its number, and with a "
                             "booster switch of " + combo.name + " off a run that merges into nothing comes back for "
                             "ever: use 2 or more, or turn all three switches on");
    }

    void CheckGoal(const Block& block, int h, int k, const TargetData& goal, const std::string& text, int boxes,
                   int grass) {
        // Covers all goal types and comes first, so the checks below deal with counts of 1 or
        // more.
        if (goal.count < 1)
            Fail(h, k, block.name,
                 "the goal " + text + " asks for " + std::to_string(goal.count) + "; a goal asks for 1 or more");
        if (goal.targetType == TargetType::DesiredSquare &&
            (goal.desiredNumber < 1 || goal.desiredNumber > LevelData::EggNumberCount))
            Fail(h, k, block.name,
                 "the goal " + text + " asks for egg number " + std::to_string(goal.desiredNumber) +
                     "; egg numbers are 1-5");
        // Boxes and grass never come back, so a goal cannot ask for more than the start board holds.
        if (goal.targetType == TargetType::Box && goal.count > boxes)
            Fail(h, k, block.name,
                 "the goal " + text + " asks for " + std::to_string(goal.count) + (goal.count == 1 ? " box" : " boxes") +
                     "; the grid holds " + std::to_string(boxes));
        if (goal.targetType == TargetType::Grass && goal.count > grass)
            Fail(h, k, block.name,
                 "the goal " + text + " asks for " + std::to_string(goal.count) +
                     (goal.count == 1 ? " grass cell" : " grass cells") + "; the grid holds " + std::to_string(grass));
        // In a grass level eggs raise no goal event.
        if (grass > 0 && (goal.targetType == TargetType::RandomSquare || goal.targetType == TargetType::DesiredSquare))
            Fail(h, k, block.name,
                 "the goal " + text +
                     " counts eggs, which count for nothing in a level with grass; use A<count> or B-G<count>");
    }

    // The parser accepts any number in a grid cell, so the ranges are enforced here. CheckShape
    // has matched the grid to the size, so each index has a sheet cell to quote.
    void CheckGrid(const Block& block, const LevelData& level) {
        for (int j = 0; j < level.row; ++j) {
            for (int k = 0; k < level.column; ++k) {
                // Cells are stored row after row: with 7 columns, the third cell of the second
                // grid line is 2 + 1 * 7 = 9.
                const auto i = static_cast<std::size_t>(k + j * level.column);
                const SquareType type = level.squareTypes[i];
                const int r = block.header + 1 + j;
                const bool holdsEgg =
                    type == SquareType::Normal || type == SquareType::Box || type == SquareType::Grass;
                // Egg numbers are stored one lower than they are written, so the lowest legal
                // value is 0 and the message adds 1 back. Voids and boosters hold no egg and are
                // passed over.
                if (holdsEgg && (level.levelNumbers[i] < 0 || level.levelNumbers[i] >= LevelData::EggNumberCount))
                    Fail(r, k, block.name,
                         "the egg number " + std::to_string(level.levelNumbers[i] + 1) + " in '" +
                             std::string(Text(r, k)) + "' is outside 1-5");
                if (type == SquareType::Box &&
                    (level.boxHealth[i] < 1 || level.boxHealth[i] > LevelData::BoxPictureCount))
                    Fail(r, k, block.name,
                         "the box health " + std::to_string(level.boxHealth[i]) + " in '" + std::string(Text(r, k)) +
                             "' is outside 1-" + std::to_string(LevelData::BoxPictureCount) +
                             " (one box picture per hit point)");
            }
        }
    }

    // Every merge needs a run of three, so a board without three cells side by side that are not void
    // never merges: taps only lower eggs until none can be tapped, and no goal is ever met. A booster
    // placed at the start can still clear cells, so such a board is left to its designer.
    void CheckPlayable(const Block& block, const LevelData& level) {
        // Places outside the grid count as closed, so the look-ahead at the right and bottom edges
        // needs no bounds of its own.
        const auto open = [&](int c, int r) {
            return c >= 0 && c < level.column && r >= 0 && r < level.row &&
                   level.squareTypes[static_cast<std::size_t>(c + r * level.column)] != SquareType::None;
        };
        for (int r = 0; r < level.row; ++r)
            for (int c = 0; c < level.column; ++c) {
                if (!open(c, r)) continue;
                if (IsBooster(level.squareTypes[static_cast<std::size_t>(c + r * level.column)])) return;
                // Looking right and down is enough, because the scan also visits the leftmost or
                // topmost cell of any run. One such run settles the question for the whole board.
                if ((open(c + 1, r) && open(c + 2, r)) || (open(c, r + 1) && open(c, r + 2))) return;
            }
        Fail(block.header, 2, block.name,
             "no row or column of the grid holds three cells side by side that are not void, so no run can "
             "ever form: the level can never be won and its taps run out before its moves");
    }

    static bool IsBooster(SquareType type) {
        return type == SquareType::HorizontalExplainer || type == SquareType::VerticalExplainer ||
               type == SquareType::Tnt || type == SquareType::Helicopter || type == SquareType::ColorBall;
    }

    static int Count(const LevelData& level, SquareType type) {
        return static_cast<int>(std::count(level.squareTypes.begin(), level.squareTypes.end(), type));
    }

    // The names are held by reference, so the caller's strings must outlive the reader.
    // LevelPack::Read meets this by using the reader within a single expression.
    const std::string& _sheetName;
    const std::string& _manifestName;
    std::vector<Kelo::VSData> _rows;
    LevelManifest _manifest;
    std::vector<Block> _blocks;
};

}  // namespace

LevelCatalog LevelPack::Read(std::string_view sheetText, std::string_view manifestText, const std::string& sheetName,
                             const std::string& manifestName) {
    // The manifest is read first, so when both texts are faulty its error is the one reported.
    LevelManifest manifest = LevelManifest::Read(manifestText, manifestName);
    Kelo::SheetGrid sheet;
    try {
        sheet.SetAnswer(Kelo::SheetGrid::AnswerOf(SheetLines(sheetText)));
    } catch (const Kelo::FormatError& e) {
        throw LevelPackError(sheetName, 0, "", e.what());
    }
    return PackReader(sheetName, manifestName, std::move(sheet.columns), std::move(manifest)).Read();
}

LevelCatalog LevelPack::Load(const std::filesystem::path& directory) {
    const std::filesystem::path sheet = directory / SheetFileName, manifest = directory / ManifestFileName;
    // Read in a statement of its own because C++ leaves the order of argument evaluation open. If
    // neither file can be opened, the error names the sheet.
    const std::string sheetText = ReadFile(sheet);
    return Read(sheetText, ReadFile(manifest), sheet.generic_string(), manifest.generic_string());
}
