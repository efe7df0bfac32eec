#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "framework/sheet/SheetConnectorManager.h"
#include "framework/sheet/SheetDemo.h"
#include "framework/sheet/SheetLoader.h"
#include "gameplay/LevelData.h"

using namespace engine;
using Kelo::SheetCell;
using Kelo::SheetConnectorManager;
using Kelo::SheetGrid;
using Kelo::SheetConnector::SheetConnect;
using Kelo::SheetConnector::SheetConnectorData;
using Lines = std::vector<std::vector<std::string>>;

namespace {

const std::string Base = "https://sheets.test/v4/spreadsheets/";

// A web service that answers each page from a table: a page's JSON, or a failure outcome.
class SheetService : public testing::Test {
protected:
    void SetUp() override {
        SheetConnect::SetSettings(SheetConnectorData{"se cret&key", "sheet-id", Base});
        SheetConnect::ForgetCellData();
        Services::WebLog()->answer = [this](const std::string& url) {
            WebResponse r;
            r.outcome = WebOutcome::ConnectionError;
            for (const auto& [page, answer] : pages)
                if (url == Base + "sheet-id/values/" + page + "?key=se%20cret%26key") r = answer;
            return r;
        };
    }
    void TearDown() override {
        SheetConnect::SetSettings(std::nullopt);
        SheetConnect::ForgetCellData();
    }
    void Page(const std::string& escapedName, const Lines& lines) {
        pages[escapedName] = {WebOutcome::Success, 200, SheetGrid::AnswerOf(lines).dump(), ""};
    }
    void Failing(const std::string& escapedName, WebOutcome outcome, std::string body = "") {
        pages[escapedName] = {outcome, outcome == WebOutcome::ProtocolError ? 403 : 0, std::move(body), "secret detail"};
    }
    SheetConnectorManager& Manager(std::vector<std::string> names) {
        auto& manager = *SheetConnectorManager::Instance();
        manager.pageNames = std::move(names);
        return manager;
    }
    int Ends() const { return ends; }
    std::function<void()> CountEnds() {
        return [this] { ++ends; };
    }

    HeadlessHost host;
    LogCapture log;
    std::map<std::string, WebResponse> pages;
    int ends = 0;
};

TEST_F(SheetService, APageBecomesRowsColumnsAndTheDictionary) {
    Page("Levels", {{"Name", "Moves"}, {"L1", "20"}, {"L2"}});
    auto& manager = Manager({"Levels"});
    manager.LoadAllDatas(CountEnds());
    host.StepFrames(2);
    EXPECT_EQ(Ends(), 1);
    ASSERT_EQ(manager.columns.size(), 3u);
    EXPECT_EQ(manager.columns[2].rows.size(), 1u);
    ASSERT_EQ(manager.rows.size(), 2u);
    EXPECT_EQ(manager.rows[1].length, 3u);
    EXPECT_EQ(manager.rows[1].At(1), SheetCell("20"));
    EXPECT_EQ(manager.rows[1].At(2), std::nullopt);
    EXPECT_EQ(manager.GetListOnTheData("Name"), (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(manager.GetCellOnTheData(1, 1), SheetCell("20"));
    EXPECT_EQ(manager.GetCellOnTheData(2, 1), std::nullopt);
    EXPECT_EQ(manager.GetCellOnTheData(-1, 0), std::nullopt);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(SheetService, TheRequestEscapesTheNameAndKeyUnderTheBaseAddress) {
    Page("Level%20Pack%2F1", {{"a"}});
    Manager({"Level Pack/1"}).LoadAllDatas(CountEnds());
    host.StepFrames(2);
    ASSERT_EQ(Services::WebLog()->requested.size(), 1u);
    EXPECT_EQ(Services::WebLog()->requested[0], Base + "sheet-id/values/Level%20Pack%2F1?key=se%20cret%26key");
    EXPECT_EQ(SheetConnect::Escape("a-z_0.9~ ?&=#/ü"), "a-z_0.9~%20%3F%26%3D%23%2F%C3%BC");
}

struct FailureCase {
    WebOutcome outcome;
    std::string body;
    const char* line;
};

class SheetFailure : public SheetService, public testing::WithParamInterface<FailureCase> {};

TEST_P(SheetFailure, OneErrorLineTheGridKeptAndTheLoadStillEnds) {
    Page("Good", {{"Kept"}, {"yes"}});
    Failing("Bad", GetParam().outcome, GetParam().body);
    auto& manager = Manager({"Good"});
    manager.LoadAllDatas({});
    host.StepFrames(2);
    manager.pageNames = {"Bad", "Good"};
    manager.LoadAllDatas(CountEnds());
    host.StepFrames(2);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(GetParam().line)) << GetParam().line;
    EXPECT_EQ(manager.GetListOnTheData("Kept"), std::vector<std::string>{"yes"});
    EXPECT_FALSE(log.Contains("cret"));  // neither the key nor the service's error text
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SheetFailure,
    testing::Values(FailureCase{WebOutcome::ConnectionError, "", "KELO: Sheet Load : Connection Error"},
                    FailureCase{WebOutcome::ProtocolError, "{\"error\":1}", "KELO: Sheet Load : Protocol Error"},
                    FailureCase{WebOutcome::Success, "<html>busy</html>", "is not JSON"},
                    FailureCase{WebOutcome::Success, "{\"values\": 3}", "is not a sheet"},
                    FailureCase{WebOutcome::DataProcessingError, "{\"val", "is not JSON"},
                    FailureCase{WebOutcome::Success, "\"echoed: se cret&key\"", "is not a sheet: the sheet answer is a text"},
                    FailureCase{WebOutcome::Success, "[\"se cret&key" + std::string(5000, ' '), "is not JSON: syntax error"},
                    FailureCase{WebOutcome::Success, std::string(100000, '[') + std::string(100000, ']'),
                                "is not JSON: nested deeper than 64 levels"}));

TEST_F(SheetService, TwoPagesShareADictionaryTheLastToFinishWins) {
    Page("A", {{"Shared", "OnlyA"}, {"a1", "x"}});
    Page("B", {{"Shared"}, {"b1"}});
    auto& manager = Manager({"A", "B"});
    manager.LoadAllDatas(CountEnds());
    host.StepFrames(2);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(manager.GetListOnTheData("Shared"), std::vector<std::string>{"b1"});
    EXPECT_EQ(manager.GetListOnTheData("OnlyA"), std::vector<std::string>{"x"});
    EXPECT_EQ(manager.sheetDataList.size(), 2u);
    EXPECT_EQ(manager.columns[0].rows[0], SheetCell("Shared"));
}

TEST_F(SheetService, NoPagesClearsTheDictionaryAndNeverEnds) {
    auto& manager = Manager({});
    manager.BuildDictionary("old", {"v"});
    manager.LoadAllDatas(CountEnds());
    host.StepFrames(3);
    EXPECT_TRUE(manager.sheetDataList.empty());
    EXPECT_EQ(Ends(), 0);
}

TEST_F(SheetService, MissingSettingsAreAnErrorLineAndTheLoadStillEnds) {
    SheetConnect::SetSettings(std::nullopt);
    Manager({"A", "B"}).LoadAllDatas(CountEnds());
    host.StepFrames(2);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(Services::WebLog()->requested.empty());
}

TEST_F(SheetService, SettingsCanComeFromThePreferenceStore) {
    SheetConnect::SetSettings(std::nullopt);
    Prefs::SetString("GoogleSheetConnectorSettings_link", "sheet-id");
    Prefs::SetString("GoogleSheetConnectorSettings_apiKey", "se cret&key");
    Prefs::SetString("GoogleSheetConnectorSettings_baseAddress", Base);
    Page("P", {{"H"}, {"c"}});
    Manager({"P"}).LoadAllDatas(CountEnds());
    host.StepFrames(2);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(SheetConnectorManager::Instance()->GetListOnTheData("H"), std::vector<std::string>{"c"});
}

TEST_F(SheetService, GetCellLogsBeforeAnyAnswerThenKeepsTheFirstAnswer) {
    auto& manager = Manager({"P"});
    EXPECT_EQ(manager.GetCellOnTheData(0, 0), SheetCell(""));
    EXPECT_EQ(log.Count("!!There is no data"), 1);
    EXPECT_EQ(manager.GetListOnTheData("Test_2"), std::nullopt);
    EXPECT_EQ(log.Count("!!There is no collum with this name"), 1);

    Page("P", {{"first"}});
    manager.LoadAllDatas({});
    host.StepFrames(2);
    EXPECT_EQ(manager.GetCellOnTheData(0, 0), SheetCell("first"));
    Page("P", {{"second"}});
    manager.LoadAllDatas({});
    host.StepFrames(2);
    EXPECT_EQ(manager.columns[0].rows[0], SheetCell("second"));
    EXPECT_EQ(manager.GetCellOnTheData(0, 0), SheetCell("first"));
}

TEST_F(SheetService, LoadOnStartDownloadsOnTheInstancesFirstFrame) {
    Page("P", {{"Test_2"}, {"t"}});
    auto& object = CreateObject("sheets");
    auto& manager = object.AddComponent<SheetConnectorManager>();
    manager.pageNames = {"P"};
    manager.loadOnStart = true;
    auto& demo = CreateObject("demo").AddComponent<Kelo::SheetConnector::SheetDemo>();
    host.StepFrames(3);
    EXPECT_EQ(manager.GetListOnTheData("Test_2"), std::vector<std::string>{"t"});
    EXPECT_TRUE(demo.l.empty());  // read on its first frame, before the answer came
    demo.Load();
    EXPECT_EQ(demo.l, std::vector<std::string>{"t"});
    EXPECT_TRUE(log.Contains("null"));  // cell (1, 3) does not exist
}

const Lines LevelPage = {
    {"Level 1", "16", "5x5", "1/1/1", "R-G12", "5", "10", "10", "6"},
    {"2", "1", "2", "2", "3"}, {"3", "2", "3", "4", "4"}, {"4", "4", "3", "3", "2"},
    {"4", "1", "5", "3", "2"}, {"3", "2", "3", "2", "3"},
    {"Level 2", "15", "5x6", "1/1/1", "L2-G10", "5", "10", "10", "6"},
    {"2", "3", "4", "1", "4"}, {"3", "1", "2", "4", "3"}, {"3", "3", "1", "4", "3"},
    {"4", "3", "2", "1", "2"}, {"3", "4", "2", "4", "1"}, {"4", "4", "5", "4", "2"},
};

std::shared_ptr<LevelData> Asset(const std::string& name) {
    auto asset = std::make_shared<LevelData>();
    asset->levelName = name;
    return asset;
}

TEST_F(SheetService, TheLoaderFillsEachAssetAndEndsOncePerAsset) {
    Page("Levels", LevelPage);
    auto& loader = CreateObject("loader").AddComponent<SheetLoader>();
    loader.sheetConnectorManager = Manager({"Levels"});
    loader.levelDataArray = {Asset("Level 1"), Asset("Level 2"), Asset("Level 1")};
    loader.Load(CountEnds());
    host.StepFrames(2);
    EXPECT_EQ(Ends(), 3);
    EXPECT_EQ(loader.levelDataArray[0]->moveCount, 16);
    EXPECT_EQ(loader.levelDataArray[1]->moveCount, 15);
    EXPECT_EQ(loader.levelDataArray[1]->row, 6);
}

TEST_F(SheetService, ALevelThatDoesNotParseStopsTheLaterAssetsAndReachesTheLog) {
    Lines page = LevelPage;
    page.push_back({"Level 9", "many", "5x5", "1/1/1", "R-G12", "5", "10", "10", "6"});
    Page("Levels", page);
    auto& loader = CreateObject("loader").AddComponent<SheetLoader>();
    loader.sheetConnectorManager = Manager({"Levels"});
    loader.levelDataArray = {Asset("Level 1"), Asset("Level 9"), Asset("Level 2")};
    loader.Load(CountEnds());
    host.StepFrames(2);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(loader.levelDataArray[2]->moveCount, 25);  // untouched
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

}  // namespace
