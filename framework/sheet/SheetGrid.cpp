#include "framework/sheet/SheetGrid.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "framework/StringExtensions.h"

namespace Kelo {
namespace {

SheetCell CellText(const nlohmann::json& cell) {
    if (cell.is_null()) return std::nullopt;
    if (cell.is_string()) return cell.get<std::string>();
    return cell.dump();
}

// The "values" rows, checked for shape and size before anything is changed.
const nlohmann::json* ValuesOf(const nlohmann::json& answer) {
    if (!answer.is_object())
        throw FormatError("the sheet answer is " + engine::JsonKind(answer) + ", not a JSON object");
    const auto found = answer.find("values");
    if (found == answer.end()) return nullptr;
    if (!found->is_array())
        throw FormatError("the sheet answer's \"values\" is " + engine::JsonKind(*found) + ", not a list");
    std::size_t cells = 0;
    for (std::size_t i = 0; i < found->size(); ++i) {
        if (!(*found)[i].is_array())
            throw FormatError("the sheet answer's row " + std::to_string(i) + " is not a list");
        if ((cells += (*found)[i].size()) > SheetGrid::MaxCells)
            throw FormatError("the sheet answer holds more than " + std::to_string(SheetGrid::MaxCells) + " cells");
    }
    return &*found;
}

}  // namespace

SheetCell SheetColumn::At(std::size_t i) const {
    const auto found = std::lower_bound(cells.begin(), cells.end(), i,
                                        [](const auto& cell, std::size_t row) { return cell.first < row; });
    if (found == cells.end() || found->first != i) return std::nullopt;
    return found->second;
}

void SheetGrid::SetAnswer(const nlohmann::json& answer) {
    const nlohmann::json* values = ValuesOf(answer);
    const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json& v = values ? *values : empty;

    std::vector<VSData> pageRows(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        for (const auto& cell : v[i]) pageRows[i].rows.push_back(CellText(cell));

    // Only the first row's width of columns, each holding only the cells present.
    const std::size_t firstRowCells = pageRows.empty() ? 0 : pageRows[0].rows.size();
    std::vector<SheetColumn> pageColumns(firstRowCells);
    for (SheetColumn& column : pageColumns) column.length = pageRows.size();
    for (std::size_t i = 0; i < pageRows.size(); ++i)
        for (std::size_t j = 0; j < std::min(firstRowCells, pageRows[i].rows.size()); ++j)
            if (const SheetCell& cell = pageRows[i].rows[j]) pageColumns[j].cells.emplace_back(i, *cell);

    data = answer;
    columns = std::move(pageRows);
    rows = std::move(pageColumns);

    // A column's list ends at its first gap: cells below it are not collected.
    for (const SheetColumn& column : rows) {
        if (column.cells.empty() || column.cells[0].first != 0 || column.cells[0].second.empty()) continue;
        std::vector<std::string> below;
        const auto& cells = column.cells;
        for (std::size_t k = 1; k < cells.size() && cells[k].first == k && !cells[k].second.empty(); ++k)
            below.push_back(cells[k].second);
        BuildDictionary(column.cells[0].second, std::move(below));
    }
}

void SheetGrid::BuildDictionary(const std::string& key, std::vector<std::string> values) {
    for (Data& entry : sheetDataList) {
        if (entry.key == key) {
            entry.values = std::move(values);
            return;
        }
    }
    sheetDataList.push_back(Data{key, std::move(values)});
}

std::optional<std::vector<std::string>> SheetGrid::GetListOnTheData(const std::string& CollumName) const {
    for (const Data& entry : sheetDataList)
        if (entry.key == CollumName) return entry.values;
    engine::Log::Error("!!There is no collum with this name");
    return std::nullopt;
}

nlohmann::json SheetGrid::AnswerOf(const std::vector<std::vector<std::string>>& lines) {
    nlohmann::json values = nlohmann::json::array();
    for (const auto& line : lines) values.push_back(line);
    return nlohmann::json{{"values", std::move(values)}};
}

}  // namespace Kelo
