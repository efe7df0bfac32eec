#pragma once
// One page download from the spreadsheet web service, as a routine the manager runs on the frame loop.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/sheet/SheetConnectorData.h"
#include "framework/sheet/SheetData.h"

namespace Kelo::SheetConnector {

class SheetConnect {
public:
    static constexpr const char* SettingsName = "GoogleSheetConnectorSettings";

    // Downloads the page into the manager's grid, then calls onComplated, also after a failure, which is
    // one error line. A cancelled routine ends without the call.
    static engine::Task<> GetDataOnThePage(std::string pageName, std::function<void()> onComplated,
                                           engine::CancellationToken token = {});

    // The cell at row v, column h of the first answer seen; none when the cell is missing or null. Before
    // any answer, the empty text and an error line.
    static SheetCell GetCell(int v, int h);

    // Settings given in code win over the preference store; none goes back to the store.
    static void SetSettings(std::optional<SheetConnectorData> settings) { _inCode = std::move(settings); }
    // Drops the answer GetCell holds, so the next call takes the manager's.
    static void ForgetCellData() { _data.reset(); }

    // Percent-encodes everything but the unreserved characters of RFC 3986.
    static std::string Escape(const std::string& text);

    // One page's answer body into the manager's grid, as a finished download hands it over; a body that
    // is not a sheet is one error line and changes nothing.
    static void TakeAnswer(const std::string& pageName, const std::string& body);

private:
    static std::optional<SheetConnectorData> LoadSettings();
    static std::string PageAddress(const SheetConnectorData& settings, const std::string& pageName);
    static void SetData(const nlohmann::json& answer);

    static inline std::optional<SheetConnectorData> _inCode;
    static inline std::optional<SheetConnectorData> _sheetConnectorData;
    static inline std::optional<nlohmann::json> _data;
};

}  // namespace Kelo::SheetConnector
