#include "framework/sheet/SheetLoader.h"

#include "engine/core/Log.h"
// Up a layer: the loader fills the game's level assets from the downloaded sheet.
#include "gameplay/LevelData.h"

void SheetLoader::Load(std::function<void()> onEnd) {
    if (!sheetConnectorManager) {
        engine::Log::Error("SheetLoader has no sheetConnectorManager to load with.", this);
        return;
    }
    engine::Ref<Kelo::SheetConnectorManager> manager = sheetConnectorManager;
    const std::vector<std::shared_ptr<LevelData>> assets = levelDataArray;
    manager->LoadAllDatas([manager, assets, onEnd] {
        for (const auto& asset : assets) {
            if (!asset) throw std::invalid_argument("SheetLoader's levelDataArray holds an empty entry.");
            asset->LoadData(manager.Get());
            if (onEnd) onEnd();
        }
    });
}
