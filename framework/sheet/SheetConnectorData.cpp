#include "framework/sheet/SheetConnectorData.h"

#include "engine/prefs/Prefs.h"

namespace Kelo::SheetConnector {

std::optional<SheetConnectorData> SheetConnectorData::FromPrefs(const std::string& name) {
    using engine::Prefs;
    if (!Prefs::HasKey(name + "_link")) return std::nullopt;
    SheetConnectorData settings;
    settings.link = Prefs::GetString(name + "_link");
    settings.apiKey = Prefs::GetString(name + "_apiKey");
    if (Prefs::HasKey(name + "_baseAddress")) settings.baseAddress = Prefs::GetString(name + "_baseAddress");
    return settings;
}

}  // namespace Kelo::SheetConnector
