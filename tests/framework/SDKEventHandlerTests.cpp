#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "framework/ADSController.h"
#include "framework/SDKEventHandler.h"
#include "gameplay/LevelManager.h"

using namespace engine;
using Kelo::ADSController;
using Kelo::SDKEventHandler;
using Call = AnalyticsRecorder::Call;

namespace {

class AnalyticsBridge : public testing::Test {
protected:
    AnalyticsBridge() { LevelManager::MoveCount = 0; }
    ~AnalyticsBridge() override { LevelManager::MoveCount = 0; }
    const std::vector<Call>& Sent() { return Services::AnalyticsLog()->calls; }
    std::vector<std::string> Info() { return log.Messages(LogLevel::Info); }

    HeadlessHost host;
    LogCapture log;
};

void ExpectCall(const Call& c, const char* kind, bool completed, float score, int level, const std::string& name) {
    EXPECT_EQ(c.kind, kind);
    EXPECT_EQ(c.completed, completed);
    EXPECT_EQ(c.score, score);
    EXPECT_EQ(c.level, level);
    EXPECT_EQ(c.name, name);
}

TEST_F(AnalyticsBridge, WinSendsTheMovesLeftAsScoreAndInTheCustomEventThenLogs) {
    LevelManager::MoveCount = 12;
    SDKEventHandler::Win(7);
    ASSERT_EQ(Sent().size(), 2u);
    ExpectCall(Sent()[0], "GameFinished", true, 12.0f, 7, "");
    ExpectCall(Sent()[1], "CustomEvent", false, 0, 0, "Win Level: 7 - Left Move: 12");
    EXPECT_EQ(Info(), (std::vector<std::string>{"SDKEventController.Win(7)"}));

    LevelManager::MoveCount = 0;
    SDKEventHandler::Win(3);
    ExpectCall(Sent()[2], "GameFinished", true, 0.0f, 3, "");
    EXPECT_EQ(Sent()[3].name, "Win Level: 3 - Left Move: 0");
}

TEST_F(AnalyticsBridge, LoseStartAndRestartSendWhatTheyNameAndLogInOrder) {
    LevelManager::MoveCount = 4;
    SDKEventHandler::Lose(1);
    SDKEventHandler::Start(2);
    SDKEventHandler::Restart(5);
    ASSERT_EQ(Sent().size(), 2u) << "no custom event for a loss, nothing for a restart";
    ExpectCall(Sent()[0], "GameFinished", false, 0.0f, 1, "");
    ExpectCall(Sent()[1], "GameStarted", false, 0, 2, "");
    EXPECT_EQ(Info(), (std::vector<std::string>{"SDKEventController.Lose(1)", "SDKEventController.Start(2)",
                                                "SDKEventController.Restart(5)"}));
}

TEST_F(AnalyticsBridge, SendEventOnlyLogs) {
    SDKEventHandler::SendEvent("Open");
    SDKEventHandler::SendEvent("Shop", "gold");
    SDKEventHandler::SendEvent("Coins", 30);
    SDKEventHandler::SendEvent("Ratio", 2.5f);
    SDKEventHandler::SendEvent("Bag", {{"a", "1"}, {"b", "x"}});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Info(), (std::vector<std::string>{
                          "SDKEventController.SendEvent(Open)", "SDKEventController.SendEvent(Shop, gold)",
                          "SDKEventController.SendEvent(Coins, 30)", "SDKEventController.SendEvent(Ratio, 2.5)",
                          "SDKEventController.SendEvent(Bag, {a: 1, b: x})"}));
}

class AdStub : public AnalyticsBridge {
protected:
    int Interstitials() { return log.Count("Interstitial"); }
};

TEST_F(AdStub, LoopShowsTheFirstInterstitialAfter45SecondsThenAtMostOncePer45) {
    CreateObject("ads").AddComponent<ADSController>();
    host.RunFor(44.9);
    EXPECT_EQ(Interstitials(), 0);
    host.RunFor(5.2);
    EXPECT_EQ(Interstitials(), 1);
    host.RunFor(34.9);
    EXPECT_EQ(Interstitials(), 1);
    host.RunFor(10);
    EXPECT_EQ(Interstitials(), 2);
}

TEST_F(AdStub, InstanceDetachesAndSurvivesLoadsOnItsFirstFrame) {
    SceneObject& parent = CreateObject("parent");
    SceneObject& ads = CreateObject("ads", &parent);
    ads.AddComponent<ADSController>().autoInterstitial = false;
    host.StepFrames(1);
    EXPECT_EQ(ads.Parent(), nullptr);
    EXPECT_EQ(&ads.OwnerScene(), &Runtime::Current().KeptScene());
}

TEST_F(AdStub, DirectCallsRespectTheGapAndTheTimeScale) {
    auto& ads = CreateObject("ads").AddComponent<ADSController>();
    ads.autoInterstitial = false;
    host.RunFor(46);
    ADSController::ShowInterstitial();
    host.RunFor(10);
    ADSController::ShowInterstitial();
    EXPECT_EQ(Interstitials(), 1);

    ads.autoInterstitial = true;
    Time::SetTimeScale(0);
    host.RunFor(120);
    ADSController::ShowInterstitial();
    EXPECT_EQ(Interstitials(), 1) << "no game time passes";
}

TEST_F(AdStub, RewardedVideoSucceedsAtOnceThenLogs) {
    std::vector<std::string> order;
    ADSController::ShowRewardedVideo("Revive", [&](bool ok) {
        order.push_back(ok ? "true" : "false");
        order.push_back(std::to_string(log.Lines().size()));
    });
    EXPECT_EQ(order, (std::vector<std::string>{"true", "0"}));
    EXPECT_EQ(Info(), (std::vector<std::string>{"ShowRewardedVideo:Revive"}));
    EXPECT_THROW(ADSController::ShowRewardedVideo("x", nullptr), std::invalid_argument);
}

TEST_F(AdStub, ShowInterstitialWithoutAnInstanceThrows) {
    EXPECT_THROW(ADSController::ShowInterstitial(), MissingObjectError);
}

}  // namespace
