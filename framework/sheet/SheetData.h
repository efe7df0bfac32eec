#pragma once
// The plain records of the spreadsheet connector: one line of a page's grid and one column of the
// header dictionary.
#include <optional>
#include <string>
#include <vector>

namespace Kelo {

// A missing cell or a JSON null has no text, which is not the same as the empty text.
using SheetCell = std::optional<std::string>;

// One line of the grid: a page row's cells, or a column's cells top to bottom.
struct VSData {
    std::vector<SheetCell> rows;
};

// A column header and the cells below it, down to the first empty one.
struct Data {
    std::string key;
    std::vector<std::string> values;
};

}  // namespace Kelo
