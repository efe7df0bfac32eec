#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/core/Log.h"
#include "gameplay/LevelPack.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Simulator.h"

namespace {

std::shared_ptr<const LevelCatalog> Shipped() {
    static auto levels = std::make_shared<const LevelCatalog>(LevelPack::Load(EGG_SOURCE_DATA_DIR "/levels"));
    return levels;
}

sim::SimOptions Script(int level, std::vector<sim::Tap> taps) {
    sim::SimOptions o;
    o.level = level;
    o.seed = 1;
    o.taps = std::move(taps);
    o.untilSettled = true;
    return o;
}

// A row of three 2s once the 3 at (2, 2) is tapped; three eggs meet the goal.
std::shared_ptr<const LevelCatalog> RowOfThreeLevel(int moves, const char* goal) {
    const std::string sheet = "Level 1\t" + std::to_string(moves) + "\t5x3\t1/1/1\t" + goal +
                              "\t10\t10\t10\n"
                              "4\t5\t1\t4\t5\n"
                              "1\t4\t5\t1\t4\n"
                              "2\t2\t3\t1\t5\n";
    return std::make_shared<const LevelCatalog>(LevelPack::Read(sheet, R"({"levels": ["Level 1"], "loopsLevel": [0]})"));
}

TEST(Simulator, AScriptedRunThatMeetsTheGoalWins) {
    sim::SimOptions options = Script(0, {{2, 2}});
    options.tutorial = false;
    // The last move: the run then waits for the win the goal display brings.
    const auto trace = sim::Simulate(options, RowOfThreeLevel(1, "R-G3"));
    ASSERT_EQ(trace["turns"].size(), 1u);
    EXPECT_EQ(trace["turns"][0]["movesLeft"], 0);
    EXPECT_EQ(trace["turns"][0]["sounds"][0], "Drop");
    EXPECT_EQ(trace["end"]["outcome"], "won");
    EXPECT_EQ(trace["end"]["levelIndex"], 1);
    EXPECT_EQ(trace["end"]["levelNumber"], 2);
    auto analytics = trace["turns"][0]["analytics"];
    for (const auto& call : trace["end"]["analytics"]) analytics.push_back(call);
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back()["name"], "Win Level: 1 - Left Move: 0");
}

// Each shipped tutorial level, played by its flow's taps: every turn names the flow, the step and the
// gated cell it answered, and the outcome carries the saved stage.
TEST(Simulator, TheTutorialLevelsPlayTheirFlowsTapByTap) {
    const std::vector<std::vector<sim::Tap>> flows = {
        {{3, 2}, {1, 1}, {1, 4}}, {{3, 1}, {3, 3}, {1, 4}}, {{3, 0}, {3, 2}}, {{2, 0}, {2, 0}}};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE("level index " + std::to_string(index));
        const auto trace = sim::Simulate(Script(index, flows[static_cast<std::size_t>(index)]), Shipped());
        const auto& turns = trace["turns"];
        ASSERT_EQ(turns.size(), flows[static_cast<std::size_t>(index)].size());
        for (std::size_t i = 0; i < turns.size(); ++i) {
            EXPECT_EQ(turns[i]["tutorial"]["flow"], index + 1);
            EXPECT_EQ(turns[i]["tutorial"]["step"], static_cast<int>(i) + 1);
            EXPECT_EQ(turns[i]["tutorial"]["gate"], turns[i]["tap"]);
        }
        EXPECT_EQ(trace["end"]["tutorialStage"], index + 1);
        EXPECT_EQ(trace["end"]["outcome"], "playing") << "a flow ends before its level does";
    }
}

TEST(Simulator, WithoutTheTutorialTheFirstLevelTakesAnyTap) {
    sim::SimOptions options = Script(0, {{0, 1}});
    options.tutorial = false;
    const auto trace = sim::Simulate(options, Shipped());
    ASSERT_EQ(trace["turns"].size(), 1u);
    EXPECT_EQ(trace["turns"][0]["tutorial"]["flow"], 0);
    EXPECT_TRUE(trace["turns"][0]["tutorial"]["gate"].is_null());
    EXPECT_EQ(trace["turns"][0]["movesLeft"], 9);
    EXPECT_EQ(trace["end"]["tutorialStage"], 4);
}

TEST(Simulator, ARunThatSpendsTheLastMoveWithAGoalOpenLoses) {
    sim::SimOptions options = Script(0, {{2, 2}, {0, 0}});
    options.tutorial = false;
    const auto trace = sim::Simulate(options, RowOfThreeLevel(1, "R-G40"));
    EXPECT_EQ(trace["turns"].size(), 1u) << "no tap after the level ended";
    EXPECT_EQ(trace["end"]["outcome"], "lost");
    EXPECT_EQ(trace["end"]["goalsLeft"], nlohmann::json::array({37}));
    EXPECT_EQ(trace["end"]["levelIndex"], 0);
    EXPECT_EQ(trace["end"]["levelNumber"], 1);
}

TEST(Simulator, ALevelWonByTheLastTapWaitsForTheIconsAndTheWin) {
    // The tap completes a row of three 2s: the goal is met while its icons still fly, and the win comes
    // 1 s after the last one lands, with moves left.
    const char* sheet =
        "Level 1\t5\t5x3\t1/1/1\tL2-G3\t10\t10\t10\n"
        "4\t5\t1\t4\t5\n"
        "1\t4\t5\t1\t4\n"
        "2\t2\t3\t1\t5\n";
    auto levels = std::make_shared<const LevelCatalog>(LevelPack::Read(sheet, R"({"levels": ["Level 1"], "loopsLevel": [0]})"));
    const auto trace = sim::Simulate(Script(0, {{2, 2}}), levels);
    ASSERT_EQ(trace["turns"].size(), 1u);
    EXPECT_EQ(trace["turns"][0]["goalsLeft"][0], 0);
    EXPECT_EQ(trace["end"]["outcome"], "won");
    EXPECT_EQ(trace["end"]["levelIndex"], 1);
    EXPECT_EQ(trace["end"]["levelNumber"], 2);
    EXPECT_EQ(trace["end"]["movesLeft"], 4);
    EXPECT_EQ(trace["end"]["goalsLeft"], nlohmann::json::array({0}));
}

// The fixture's 4th turn loops until the cascade's round limit ends it; the run takes the 5th tap.
TEST(Simulator, AnEndlessCascadeIsCutOffAndTheRunGoesOn) {
    sim::SimOptions options = Script(12, {});
    for (const auto& [col, row] : testing_support::EndlessCascadeTaps()) options.taps.push_back({col, row});
    options.seed = 2;
    options.tutorial = false;
    const auto trace = sim::Simulate(options, testing_support::CatalogOf({testing_support::MakeLevel(testing_support::EndlessCascade())}));
    EXPECT_EQ(trace["turns"].size(), 5u);
    EXPECT_FALSE(trace["end"].contains("unsettledAfterTap"));
    EXPECT_EQ(trace["end"]["outcome"], "playing");
}

// Level 17 of the shipped pack with seed 2: the 11th tap's cascade runs 10 rounds, the most random play
// of the shipped pack was seen to need, and ends on its own, well inside the cascade's round limit.
TEST(Simulator, TheLongestShippedCascadeSeenEndsOnItsOwn) {
    engine::LogCapture log;
    sim::SimOptions options =
        Script(16, {{5, 8}, {7, 4}, {1, 1}, {3, 8}, {1, 2}, {4, 8}, {4, 4}, {5, 4}, {2, 1}, {1, 2}, {8, 5}});
    options.seed = 2;
    options.tutorial = false;
    options.untilSettled = false;
    const auto trace = sim::Simulate(options, Shipped());
    EXPECT_EQ(trace["turns"].size(), 11u);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST(Simulator, ATapOutsideTheBoardIsAUsageError) {
    EXPECT_THROW(sim::Simulate(Script(0, {{7, 0}}), Shipped()), sim::UsageError);
}

TEST(SimulatorOptions, BadOptionsGiveOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : {Case{{"--bogus"}, "unknown option '--bogus'"},
                          Case{{"--level", "x1"}, "--level needs a whole number, not 'x1'"},
                          Case{{"--level", "-2"}, "--level needs a level index from 0 to 1000000, not -2"},
                          Case{{"--level", "2147483647"}, "--level needs a level index from 0 to 1000000, not 2147483647"},
                          Case{{"--taps", "1;2"}, "--taps wants col,row pairs separated by ';', not '1'"},
                          Case{{"--seed"}, "--seed needs a value"}}) {
        try {
            sim::ParseSimOptions(c.args);
            ADD_FAILURE() << "accepted " << c.args.front();
        } catch (const sim::UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    const auto o = sim::ParseSimOptions({"--level", "3", "--seed", "9", "--taps", "1,2;3,4", "--json", "--no-tutorial"});
    EXPECT_EQ(*o.level, 3);
    EXPECT_EQ(o.seed, 9u);
    ASSERT_EQ(o.taps.size(), 2u);
    EXPECT_EQ(o.taps[1].col, 3);
    EXPECT_TRUE(o.json);
    EXPECT_FALSE(o.tutorial);
    EXPECT_TRUE(sim::ParseSimOptions({}).tutorial);
}

TEST(SimulatorPack, AnInvalidPackIsRefusedWithTheValidatorsLine) {
    try {
        LevelPack::Read("Level 1\t1\t5x3\t1/1\tR-G4\t10\t10\n", R"({"levels": ["Level 1"], "loopsLevel": [0]})");
        FAIL() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "levels.tsv:2: A2: Level 1: the block has 0 grid lines; the size 5x3 asks for 3");
    }
}

}  // namespace
