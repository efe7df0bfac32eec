#pragma once
// Downloads the named pages of the spreadsheet and keeps the last page's grid and a header dictionary
// over every page of the current load.
#include <functional>
#include <string>
#include <vector>

#include "framework/HoloSingleton.h"
#include "framework/sheet/SheetConnect.h"
#include "framework/sheet/SheetGrid.h"

namespace Kelo {

class SheetConnectorManager : public HoloCreatableSingleton<SheetConnectorManager>, public SheetGrid {
public:
    // All pages at once; onEnd runs once after the last has finished, failed or not. Never with no pages.
    void LoadAllDatas(std::function<void()> onEnd);
    // One page, without clearing the dictionary.
    void LoadData(const std::string& pageName, std::function<void()> onEnd);
    SheetCell GetCellOnTheData(int v, int h) const { return SheetConnector::SheetConnect::GetCell(v, h); }

    std::vector<std::string> pageNames;
    bool loadOnStart = false;

protected:
    void OnFirstFrame() override;
};

}  // namespace Kelo
