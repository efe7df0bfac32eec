#pragma once
// Fills level assets from the spreadsheet: downloads every page, then hands the manager's grid to each
// asset's parser. This is one of the framework's named crossings up into the game's level data.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/sheet/SheetConnectorManager.h"

class LevelData;

class SheetLoader : public engine::Component {
public:
    // onEnd runs once per asset, after that asset is filled. A parse error stops the later assets and
    // reaches the log through the page routine.
    void Load(std::function<void()> onEnd);

    engine::Ref<Kelo::SheetConnectorManager> sheetConnectorManager;
    std::vector<std::shared_ptr<LevelData>> levelDataArray;
};
