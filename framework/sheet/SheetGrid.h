#pragma once
// The connector manager's view of the page processed last: the answer, its rows and columns, and the
// header dictionary over every page of the current load. Plain data: the download lives elsewhere.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/sheet/SheetData.h"

namespace Kelo {

class SheetGrid {
public:
    nlohmann::json data;              // the answer of the page processed last
    std::vector<VSData> columns;      // one entry per page row (despite the name)
    std::vector<SheetColumn> rows;    // one entry per cell of the first row: the columns (despite the name)
    std::vector<Data> sheetDataList;  // the header dictionary

    // An answer holding more cells is refused: the grid's memory follows the cells.
    static constexpr std::size_t MaxCells = 250'000;

    // Takes one page's answer: {"values": [[cell, ...], ...]}. An answer without "values" is an empty
    // page. A malformed answer throws FormatError, naming the fault but none of the answer's text, and
    // leaves everything as it was.
    void SetAnswer(const nlohmann::json& answer);

    // Replace-or-append by key.
    void BuildDictionary(const std::string& key, std::vector<std::string> values);

    // The cells below the named header, or none (with an error line) when no column has that header.
    std::optional<std::vector<std::string>> GetListOnTheData(const std::string& CollumName) const;

    // A new load starts with an empty dictionary.
    void ClearDictionary() { sheetDataList.clear(); }

    // The answer form of a page given as plain texts.
    static nlohmann::json AnswerOf(const std::vector<std::vector<std::string>>& lines);
};

}  // namespace Kelo
