#include "framework/sheet/SheetDemo.h"

#include "engine/core/Log.h"
#include "framework/sheet/SheetConnectorManager.h"

namespace Kelo::SheetConnector {

void SheetDemo::ReadList() {
    l = SheetConnectorManager::Instance()->GetListOnTheData("Test_2").value_or(std::vector<std::string>{});
}

void SheetDemo::Load() {
    ReadList();
    engine::Log::Info(SheetConnect::GetCell(1, 3).value_or("null"));
}

}  // namespace Kelo::SheetConnector
