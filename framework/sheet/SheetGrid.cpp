#include "framework/sheet/SheetGrid.h"

#include "engine/core/Log.h"
#include "framework/StringExtensions.h"

namespace Kelo {
namespace {

SheetCell CellText(const nlohmann::json& cell) {
    if (cell.is_null()) return std::nullopt;
    if (cell.is_string()) return cell.get<std::string>();
    return cell.dump();
}

bool IsEmpty(const SheetCell& cell) { return !cell || cell->empty(); }

// The "values" rows, checked for shape before anything is changed.
const nlohmann::json* ValuesOf(const nlohmann::json& answer) {
    if (!answer.is_object()) throw FormatError("sheet answer is not a JSON object: " + answer.dump().substr(0, 80));
    const auto found = answer.find("values");
    if (found == answer.end()) return nullptr;
    if (!found->is_array()) throw FormatError("sheet answer's \"values\" is not an array");
    for (std::size_t i = 0; i < found->size(); ++i)
        if (!(*found)[i].is_array()) throw FormatError("sheet answer's row " + std::to_string(i) + " is not an array");
    return &*found;
}

}  // namespace

void SheetGrid::SetAnswer(const nlohmann::json& answer) {
    const nlohmann::json* values = ValuesOf(answer);
    const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json& v = values ? *values : empty;

    std::vector<VSData> pageRows(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        for (const auto& cell : v[i]) pageRows[i].rows.push_back(CellText(cell));

    const std::size_t firstRowCells = pageRows.empty() ? 0 : pageRows[0].rows.size();
    std::vector<VSData> pageColumns(firstRowCells);
    for (std::size_t j = 0; j < firstRowCells; ++j)
        for (const VSData& line : pageRows)
            pageColumns[j].rows.push_back(j < line.rows.size() ? line.rows[j] : std::nullopt);

    data = answer;
    columns = std::move(pageRows);
    rows = std::move(pageColumns);

    // A column's list ends at its first gap: cells below it are not collected.
    for (const VSData& column : rows) {
        if (IsEmpty(column.rows[0])) continue;
        std::vector<std::string> below;
        for (std::size_t i = 1; i < column.rows.size() && !IsEmpty(column.rows[i]); ++i)
            below.push_back(*column.rows[i]);
        BuildDictionary(*column.rows[0], std::move(below));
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
