#include <gtest/gtest.h>

#include <chrono>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/OfflineTime.h"
#include "framework/save/SavedText.h"

using namespace engine;
using namespace std::chrono;
using Kelo::Save::SavedText;

namespace {

class Offline : public testing::Test {
protected:
    static std::string StampOf(system_clock::duration ago) {
        return SavedText::DateTimeText(floor<seconds>(system_clock::now() - ago));
    }
    void Place() {
        CreateObject("offline").AddComponent<OfflineTime>();
        host.StepFrames(1);
    }
    HeadlessHost host;
    LogCapture log;
};

TEST_F(Offline, MeasuresFromThePreviousRunsStampAndRenewsIt) {
    Prefs::SetString(OfflineTime::TimeStampKey, StampOf(hours(1)));
    Place();
    EXPECT_NEAR(OfflineTime::GetTimeAway().count(), 3600, 5);
    // The stored stamp is now this run's, and reads back as an instant.
    const auto stored = SavedText::ParseDateTime("stamp", Prefs::GetString(OfflineTime::TimeStampKey));
    EXPECT_LE(abs(floor<seconds>(system_clock::now()) - stored), seconds(5));
}

TEST_F(Offline, FirstLaunchMeasuresFromTheFirstRead) {
    Place();
    EXPECT_LE(OfflineTime::GetTimeAway().count(), 5);
    EXPECT_TRUE(Prefs::HasKey(OfflineTime::TimeStampKey));
}

TEST_F(Offline, AStampThatDoesNotParseIsAnErrorLineAndCountsAsNow) {
    Prefs::SetString(OfflineTime::TimeStampKey, "5/1/2024 1:45:10 PM");
    Place();
    EXPECT_EQ(OfflineTime::GetTimeAway().count(), 0);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_LE(OfflineTime::GetTimeAway().count(), 5);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

TEST_F(Offline, FocusLossAndQuitStampEvenWhenTimeStands) {
    Place();
    Time::SetTimeScale(0);
    Prefs::DeleteKey(OfflineTime::TimeStampKey);
    host.RunFor(40);
    EXPECT_FALSE(Prefs::HasKey(OfflineTime::TimeStampKey));
    host.GetRuntime().SendFocusLost();
    EXPECT_TRUE(Prefs::HasKey(OfflineTime::TimeStampKey));
    Prefs::DeleteKey(OfflineTime::TimeStampKey);
    host.GetRuntime().SendQuit();
    EXPECT_TRUE(Prefs::HasKey(OfflineTime::TimeStampKey));
    Time::SetTimeScale(1);
}

TEST_F(Offline, RestampsEveryThirtySecondsOfGameTime) {
    Place();
    Prefs::DeleteKey(OfflineTime::TimeStampKey);
    host.RunFor(29);
    EXPECT_FALSE(Prefs::HasKey(OfflineTime::TimeStampKey));
    host.RunFor(2);
    EXPECT_TRUE(Prefs::HasKey(OfflineTime::TimeStampKey));
}

}  // namespace
