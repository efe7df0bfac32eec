// A spreadsheet answer body as a download hands it over, on through the grid to every level block it
// names. A body that is not a sheet is an error line; a block that does not read is a LevelTextError.
#include <set>

#include "FuzzSupport.h"
#include "framework/sheet/SheetConnectorManager.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelText.h"

using Kelo::SheetConnectorManager;
using Kelo::SheetConnector::SheetConnect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Host();
    SheetConnectorManager& manager = *SheetConnectorManager::Instance();
    SheetConnect::ForgetCellData();
    SheetConnect::TakeAnswer("Levels", std::string(fuzz::Text(data, size)));

    std::set<std::string> names;
    for (const Kelo::VSData& line : manager.columns)
        if (LevelText::IsHeader(line)) names.insert(std::string(LevelText::Text(line.rows[0])));
    for (const std::string& name : names) {
        LevelData level;
        level.levelName = name;
        try {
            level.LoadData(manager);
        } catch (const LevelTextError&) {
        }
    }
    for (const Kelo::Data& column : manager.sheetDataList) manager.GetListOnTheData(column.key);
    for (int v = -1; v < 3; ++v)
        for (int h = -1; h < 3; ++h) manager.GetCellOnTheData(v, h);
    return 0;
}
