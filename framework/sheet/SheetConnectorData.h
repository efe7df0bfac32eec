#pragma once
// Which spreadsheet to read and with which access key. Set in code, or read from the preference store
// under "GoogleSheetConnectorSettings_link", "..._apiKey" and, optionally, "..._baseAddress".
// The access key is a secret: it goes only into the request and is never logged.
#include <optional>
#include <string>

namespace Kelo::SheetConnector {

struct SheetConnectorData {
    static constexpr const char* DefaultBaseAddress = "https://sheets.googleapis.com/v4/spreadsheets/";

    std::string apiKey;
    std::string link;  // the spreadsheet's identifier
    std::string baseAddress = DefaultBaseAddress;

    // The preference store's settings, or none when no spreadsheet is named there.
    static std::optional<SheetConnectorData> FromPrefs(const std::string& name);
};

}  // namespace Kelo::SheetConnector
