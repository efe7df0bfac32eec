#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/JsonlAnalytics.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class JsonlAnalyticsTest : public testing::Test {
protected:
    JsonlAnalyticsTest() {
        dir = fs::temp_directory_path() / ("eggmerge-analytics-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    ~JsonlAnalyticsTest() override { fs::remove_all(dir); }

    std::vector<nlohmann::json> ReadLines(const fs::path& file) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    static std::chrono::system_clock::time_point FixedTime() {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714555800250));
    }

    fs::path dir;
};

TEST_F(JsonlAnalyticsTest, AppendsOneLinePerCallWithEventFieldsAndUtcTime) {
    {
        JsonlAnalytics analytics(dir / "nested", &FixedTime);
        analytics.GameStarted(3);
        analytics.GameFinished(true, 1250.5f, 3);
    }
    JsonlAnalytics again(dir / "nested", &FixedTime);
    again.CustomEvent("shuffle");  // a second session appends
    const auto lines = ReadLines(again.FilePath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(
                            R"({"time":"2024-05-01T09:30:00.250Z","event":"GameStarted","fields":{"level":3}})"));
    EXPECT_EQ(lines[1]["event"], "GameFinished");
    EXPECT_EQ(lines[1]["fields"], nlohmann::json::parse(R"({"completed":true,"score":1250.5,"level":3})"));
    EXPECT_EQ(lines[2]["fields"]["name"], "shuffle");
    EXPECT_EQ(again.FilePath().filename(), "analytics.jsonl");
}

TEST_F(JsonlAnalyticsTest, AnOddNameIsWrittenNotThrown) {
    JsonlAnalytics analytics(dir, &FixedTime);
    LogCapture log;
    analytics.CustomEvent("quote \" and \xff byte");
    EXPECT_TRUE(log.Lines().empty());
    const auto lines = ReadLines(analytics.FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["fields"]["name"], "quote \" and \xEF\xBF\xBD byte");
}

TEST_F(JsonlAnalyticsTest, AFailingWriteLogsAnErrorAndNeverThrows) {
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where the directory should be";
    JsonlAnalytics analytics(dir / "blocker", &FixedTime);
    LogCapture log;
    EXPECT_NO_THROW(analytics.GameStarted(1));
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("Analytics event GameStarted was not written to " + (dir / "blocker").string() +
                             "/analytics.jsonl"));
}

TEST(JsonlAnalyticsTime, FormatsUtcWithMilliseconds) {
    using namespace std::chrono;
    EXPECT_EQ(JsonlAnalytics::FormatUtc(system_clock::time_point(milliseconds(0))), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(JsonlAnalytics::FormatUtc(system_clock::time_point(milliseconds(-1))), "1969-12-31T23:59:59.999Z");
}

}  // namespace
