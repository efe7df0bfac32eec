#include "framework/sheet/SheetConnectorManager.h"

#include <memory>

#include "engine/core/SceneObject.h"

namespace Kelo {

void SheetConnectorManager::LoadAllDatas(std::function<void()> onEnd) {
    // One counter per load, so two loads in flight do not end each other.
    auto left = std::make_shared<std::size_t>(pageNames.size());
    ClearDictionary();
    const std::vector<std::string> pages = pageNames;
    for (const std::string& page : pages)
        LoadData(page, [left, onEnd] {
            if (*left > 0 && --*left == 0 && onEnd) onEnd();
        });
}

void SheetConnectorManager::LoadData(const std::string& pageName, std::function<void()> onEnd) {
    StartRoutine([pageName, onEnd](engine::CancellationToken token) {
        return SheetConnector::SheetConnect::GetDataOnThePage(pageName, onEnd, token);
    });
}

void SheetConnectorManager::OnFirstFrame() {
    if (!_instance.Is(this)) return;
    if (Object().Parent()) Object().SetParent(nullptr);
    engine::KeepAcrossLoads(Object());
    if (loadOnStart) LoadAllDatas({});
}

}  // namespace Kelo
