#include "framework/sheet/SheetConnect.h"

#include <memory>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "framework/StringExtensions.h"
#include "framework/sheet/SheetConnectorManager.h"

namespace Kelo::SheetConnector {

std::optional<SheetConnectorData> SheetConnect::LoadSettings() {
    if (_inCode) return _inCode;
    return SheetConnectorData::FromPrefs(SettingsName);
}

std::string SheetConnect::Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string SheetConnect::PageAddress(const SheetConnectorData& settings, const std::string& pageName) {
    return settings.baseAddress + Escape(settings.link) + "/values/" + Escape(pageName) +
           "?key=" + Escape(settings.apiKey);
}

engine::Task<> SheetConnect::GetDataOnThePage(std::string pageName, std::function<void()> onComplated,
                                              engine::CancellationToken token) {
    _sheetConnectorData = LoadSettings();
    if (!_sheetConnectorData) {
        // Without settings there is no request; the callback still runs so a load of several pages ends.
        engine::Log::Error(std::string("KELO: Sheet Load : No settings: set ") + SettingsName + "_link and " +
                           SettingsName + "_apiKey, or give them in code.");
    } else {
        std::shared_ptr<engine::WebRequest> request =
            engine::Services::Web().Get(PageAddress(*_sheetConnectorData, pageName));
        auto wait = engine::WaitForResponse(request, token);
        co_await wait;
        // The service's error text can hold the address and with it the key, so only fixed lines are logged.
        const engine::WebResponse& response = request->Response();
        if (response.outcome == engine::WebOutcome::ConnectionError)
            engine::Log::Error("KELO: Sheet Load : Connection Error");
        else if (response.outcome == engine::WebOutcome::ProtocolError)
            engine::Log::Error("KELO: Sheet Load : Protocol Error");
        else
            TakeAnswer(pageName, response.body);
    }
    if (onComplated) onComplated();
}

// The answer can echo the request, key included, so error lines name the fault and never quote it.
void SheetConnect::TakeAnswer(const std::string& pageName, const std::string& body) {
    nlohmann::json answer;
    try {
        answer = engine::ParseJson(body);
    } catch (const engine::JsonError& e) {
        engine::Log::Error("KELO: Sheet Load : The answer for page '" + pageName + "' is not JSON: " + e.what());
        return;
    }
    try {
        SetData(answer);
    } catch (const FormatError& e) {
        engine::Log::Error("KELO: Sheet Load : The answer for page '" + pageName + "' is not a sheet: " + e.what());
    }
}

void SheetConnect::SetData(const nlohmann::json& answer) { SheetConnectorManager::Instance()->SetAnswer(answer); }

SheetCell SheetConnect::GetCell(int v, int h) {
    if (!_data) {
        const nlohmann::json& held = SheetConnectorManager::Instance()->data;
        if (held.is_null() || held.empty()) {
            engine::Log::Error("!!There is no data");
            return std::string();
        }
        _data = held;
    }
    const auto values = _data->find("values");
    if (v < 0 || h < 0 || values == _data->end() || !values->is_array()) return std::nullopt;
    if (static_cast<std::size_t>(v) >= values->size()) return std::nullopt;
    const nlohmann::json& row = (*values)[static_cast<std::size_t>(v)];
    if (!row.is_array() || static_cast<std::size_t>(h) >= row.size()) return std::nullopt;
    const nlohmann::json& cell = row[static_cast<std::size_t>(h)];
    if (cell.is_null()) return std::nullopt;
    return cell.is_string() ? cell.get<std::string>() : cell.dump();
}

}  // namespace Kelo::SheetConnector
