#pragma once
// The plain records of the spreadsheet connector: one line of a page's grid and one column of the
// header dictionary.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kelo {

// A missing cell or a JSON null has no text, which is not the same as the empty text.
using SheetCell = std::optional<std::string>;

// One line of the grid: a page row's cells.
struct VSData {
    std::vector<SheetCell> rows;
};

// One column of a page, top to bottom, holding only the cells the answer gave: a wide first row over
// many short rows costs no more than its cells.
struct SheetColumn {
    std::size_t length = 0;                                   // rows of the page
    std::vector<std::pair<std::size_t, std::string>> cells;  // (row, text) of each cell with a text, rows ascending

    // Cell i of the column; none where that row has no such cell or it is a JSON null.
    SheetCell At(std::size_t i) const;
};

// A column header and the cells below it, down to the first empty one.
struct Data {
    std::string key;
    std::vector<std::string> values;
};

}  // namespace Kelo
