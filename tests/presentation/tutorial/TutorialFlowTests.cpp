// The four flows on the shipped levels, played by injected taps: at every step the gate, the popups,
// the finger, the lifted squares and the pieces at the named cells; at the end the saved stage and the
// board given back to the player.
#include <gtest/gtest.h>

#include "TutorialSupport.h"
#include "engine/world/Camera.h"
#include "framework/save/SaveController.h"

using namespace testing_support;
using namespace tutorial_test;

namespace {

struct Piece {
    Cell cell;
    SquareType type;
    int level = -1;  // 0-based egg level; -1 for a booster
};

struct Step {
    Cell tap;
    std::set<std::string> popups;
    std::vector<Piece> pieces;  // before the tap
    std::vector<Cell> lifted;   // at depth -1 while the step waits
};

struct Flow {
    int levelIndex;
    std::vector<Step> steps;
    std::set<std::string> endPopups;  // while the flow's last part runs, after the last tap
    std::vector<Piece> after;         // what the last tap left
};

constexpr SquareType N = SquareType::Normal;

const Flow kFlows[] = {
    {0,
     {{{3, 2}, {"1:0"}, {{{3, 2}, N, 2}, {{3, 1}, N, 1}, {{3, 3}, N, 1}}, {{3, 2}, {3, 1}, {3, 3}}},
      {{1, 1}, {"1:1", "1:3"}, {{{1, 1}, N, 3}, {{0, 1}, N, 2}, {{2, 1}, N, 2}}, {{1, 1}, {0, 1}, {2, 1}}},
      {{1, 4}, {"1:2", "1:3"}, {{{1, 4}, N, 2}, {{0, 4}, N, 1}, {{2, 4}, N, 1}}, {{1, 4}, {0, 4}, {2, 4}}}},
     {"1:3", "1:4"},
     {{{1, 4}, N, 2}}},
    {1,
     {{{3, 1}, {"2:0"}, {{{3, 1}, N, 2}, {{3, 0}, N, 1}, {{3, 2}, N, 1}, {{3, 3}, N, 1}}, {{3, 1}, {3, 0}, {3, 2}, {3, 3}}},
      {{3, 3}, {"2:1"}, {{{3, 3}, SquareType::HorizontalExplainer}}, {{3, 3}}},
      {{1, 4}, {"2:2"}, {{{1, 4}, N, 3}, {{0, 4}, N, 2}, {{2, 4}, N, 2}, {{3, 4}, N, 2}}, {{1, 4}, {0, 4}, {2, 4}, {3, 4}}}},
     {},
     {{{1, 4}, SquareType::VerticalExplainer}}},
    {2,
     {{{3, 0}, {"3:0"}, {{{3, 0}, N, 3}, {{1, 0}, N, 2}, {{2, 0}, N, 2}, {{3, 1}, N, 2}, {{3, 2}, N, 2}},
       {{3, 0}, {1, 0}, {2, 0}, {3, 1}, {3, 2}}},
      {{3, 2}, {"3:1"}, {{{3, 2}, SquareType::Helicopter}}, {{3, 2}}}},
     {},
     {}},
    {3,
     {{{2, 0}, {"4:0"}, {{{2, 0}, N, 2}, {{0, 0}, N, 1}, {{1, 0}, N, 1}, {{3, 0}, N, 1}, {{4, 0}, N, 1}},
       {{2, 0}, {0, 0}, {1, 0}, {3, 0}, {4, 0}}},
      {{2, 0}, {"4:1"}, {{{2, 0}, SquareType::Tnt}}, {{2, 0}}}},
     {},
     {}},
};

void ExpectPieces(GameHarness& game, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
        SquareRef s = game.Board().GetSquare(p.cell.col, p.cell.row, false);
        ASSERT_TRUE(s) << "no square at (" << p.cell.col << ", " << p.cell.row << ")";
        EXPECT_EQ(s->squareType, p.type) << "at (" << p.cell.col << ", " << p.cell.row << ")";
        if (p.level >= 0) {
            EXPECT_EQ(s->counter, p.level) << "at (" << p.cell.col << ", " << p.cell.row << ")";
        }
    }
}

void ExpectStepWaits(GameHarness& game, const Step& step) {
    SquareRef target = game.Board().GetSquare(step.tap.col, step.tap.row, false);
    ASSERT_TRUE(target);
    EXPECT_EQ(Gate(), target) << "the gate names the step's square";
    EXPECT_EQ(ActivePopups(), step.popups);
    EXPECT_EQ(Finger().Target().TryGet(), &target->Object()) << "the finger points at the step's square";
    EXPECT_FLOAT_EQ(FingerAlpha(), 1);
    const engine::Vector3 onScreen = engine::Camera::Main()->WorldToScreenPoint(target->Transform().Position());
    EXPECT_NEAR(Finger().Transform().Position().x, onScreen.x, 1);
    EXPECT_NEAR(Finger().Transform().Position().y, onScreen.y, 1);
    EXPECT_TRUE(Tutorial().blackBg->ActiveSelf()) << "the board is dimmed";
    EXPECT_FLOAT_EQ(HudAlpha(), BoardShowsThroughBackdrop()) << "the head-up display dims with the board";
    EXPECT_FALSE(InGameOpen());
    EXPECT_TRUE(TutorialController::IsTutorialActive);
    ExpectPieces(game, step.pieces);
    for (const Cell& c : step.lifted)
        EXPECT_FLOAT_EQ(game.Board().GetSquare(c.col, c.row, false)->Transform().LocalPosition().z, -1)
            << "(" << c.col << ", " << c.row << ") is lifted";
}

void PrintTo(const Flow& flow, std::ostream* os) { *os << "the flow of level index " << flow.levelIndex; }

class TutorialFlows : public testing::TestWithParam<Flow> {};

TEST_P(TutorialFlows, PlayTheirStepsOnTheShippedLevelAndGiveTheBoardBack) {
    const Flow& flow = GetParam();
    auto game = TutorialLevel(flow.levelIndex);
    ASSERT_TRUE(game->StartLevel());
    const int flowNumber = flow.levelIndex + 1;
    for (std::size_t i = 0; i < flow.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const Step& step = flow.steps[i];
        ASSERT_TRUE(RunUntilStepWaits(*game, flowNumber, static_cast<int>(i) + 1));
        ExpectStepWaits(*game, step);
        const std::vector<std::string> board = game->BoardText();
        const int moves = LevelManager::MoveCount;
        game->TapCell(4, 4);  // never a step's square
        game->Step(1);
        EXPECT_EQ(game->BoardText(), board) << "a tap on another square is ignored";
        EXPECT_EQ(LevelManager::MoveCount, moves);
        game->TapCell(step.tap.col, step.tap.row);
    }
    ASSERT_TRUE(game->RunUntilSettled());
    ExpectPieces(*game, flow.after);
    if (!flow.endPopups.empty()) {
        const int endPart = static_cast<int>(flow.steps.size()) + 1;
        ASSERT_TRUE(game->RunUntil([endPart] { return Tutorial().RunningStep() == endPart; }, 5));
        EXPECT_EQ(ActivePopups(), flow.endPopups);
    }

    ASSERT_TRUE(game->RunUntil([] { return Tutorial().RunningFlow() == 0; }, 10));
    EXPECT_EQ(Kelo::SaveController::Tutorial(), flowNumber);
    EXPECT_FALSE(TutorialController::IsTutorialActive);
    EXPECT_TRUE(InGameOpen());
    EXPECT_FALSE(Tutorial().blackBg->ActiveSelf());
    EXPECT_FLOAT_EQ(HudAlpha(), 1) << "the head-up display is lit again";
    EXPECT_FALSE(Gate());
    EXPECT_TRUE(ActivePopups().empty());
    EXPECT_FALSE(Finger().Target());
    EXPECT_FALSE(LevelManager::IsEnd) << "neither a win nor a loss comes within the flow";
}

INSTANTIATE_TEST_SUITE_P(Shipped, TutorialFlows, testing::ValuesIn(kFlows),
                         [](const testing::TestParamInfo<Flow>& info) {
                             return "LevelIndex" + std::to_string(info.param.levelIndex);
                         });

}  // namespace
