#include "tools/sim/Simulator.h"

#include <algorithm>
#include <sstream>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/services/Services.h"
#include "framework/save/SaveController.h"
#include "game/scene/GameScene.h"
#include "game/scene/HeadlessGame.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/FieldBoard.h"
#include "gameplay/board/SquareManager.h"
#include "gameplay/goals/TargetGUI.h"
#include "gameplay/goals/TargetGUIController.h"
#include "presentation/audio/SoundBase.h"
#include "presentation/screens/ResultPanels.h"
#include "presentation/tutorial/TutorialController.h"

using nlohmann::json;
using Kelo::SaveController;

namespace sim {
namespace {

constexpr double kStep = 1.0 / 60.0;

const char* TypeName(SquareType t) {
    switch (t) {
        case SquareType::None: return "None";
        case SquareType::Normal: return "Normal";
        case SquareType::Box: return "Box";
        case SquareType::HorizontalExplainer: return "HorizontalExplainer";
        case SquareType::VerticalExplainer: return "VerticalExplainer";
        case SquareType::Tnt: return "Tnt";
        case SquareType::Helicopter: return "Helicopter";
        case SquareType::Grass: return "Grass";
        case SquareType::ColorBall: return "ColorBall";
        case SquareType::BoxGrass: return "BoxGrass";
        case SquareType::GoldEgg: return "GoldEgg";
    }
    return "?";
}

class Session {
public:
    Session(const SimOptions& options, std::shared_ptr<const LevelCatalog> levels)
        : _game(std::move(levels), options.seed, ProgressFor(options)), _host(_game.Host()) {}

    bool Start() {
        if (!_game.StartLevel(kTurnTimeoutSeconds)) return false;
        _host.StepFrames(2);  // a tutorial flow starts in the frame after taps open
        return true;
    }

    FieldBoard& Board() { return _game.Board(); }

    bool TapsOpen() {
        return LevelManager::CanClick && !LevelManager::IsEnd && !SquareManager::Instance()->IsClickLocked();
    }

    // As a player would: while a tutorial flow runs, until it points at the square to tap.
    bool WaitForTaps() {
        return _host.RunUntil([&] { return (TapsOpen() && NoFlowBusy()) || Finished(); }, kTurnTimeoutSeconds) &&
               !Finished();
    }

    // No flow runs, or the one that runs waits for the player: nothing moves on its own.
    static bool NoFlowBusy() {
        auto tutorial = TutorialController::Instance();
        return !tutorial || tutorial->RunningFlow() == 0 || tutorial->AwaitsPlayer();
    }

    // The flow and step the next tap answers and the square it is gated to.
    static json TutorialState() {
        auto tutorial = TutorialController::Instance();
        json gate = nullptr;
        if (auto squares = SquareManager::Instance(); squares && squares->_acceptedSquare)
            gate = {squares->_acceptedSquare->col, squares->_acceptedSquare->row};
        return {{"flow", tutorial ? tutorial->RunningFlow() : 0}, {"step", tutorial ? tutorial->RunningStep() : 0},
                {"gate", gate}};
    }

    void Tap(const Tap& t) { _game.TapCell(t.col, t.row); }

    // False when taps stay closed for kTurnTimeoutSeconds: that turn never ends.
    bool Settle() {
        return _host.RunUntil(
            [&] { return (LevelManager::CanClick && !SquareManager::Instance()->IsClickLocked()) || Finished(); },
            kTurnTimeoutSeconds);
    }

    // Waits for everything the last tap set going: the cascade, the goal icons still in flight (the last
    // one's landing sets the pending win) and the win 1 s later, whose counters move before its screen
    // opens (after the shuffle's unlock effect when it plays).
    void RunToTheEnd() {
        _host.RunUntil([&] { return Finished() || (TapsOpen() && !IconsInFlight()); }, kTurnTimeoutSeconds);
        if (Finished()) _host.RunUntil([&] { return ResultShown(); }, kTurnTimeoutSeconds);
    }

    // A flow that waits on no player ends on its own: its stage belongs in the outcome.
    void LetTheFlowEnd() {
        _host.RunUntil([] { return NoFlowBusy() || Finished(); }, kTurnTimeoutSeconds);
    }

    static bool Finished() { return LevelManager::Instance()->levelState() == LevelState::End; }

    static bool IconsInFlight() {
        for (const auto& slot : TargetGUIController::Instance()->targetGuiArray)
            if (slot && slot->AnimatedCount() > 0) return true;
        return false;
    }

    static bool ResultShown() {
        return engine::FindFirst<Kelo::WinPanel>() != nullptr || engine::FindFirst<Kelo::LosePanel>() != nullptr;
    }

    json Snapshot() {
        json board = json::array();
        FieldBoard& b = Board();
        for (int r = 0; r < b.row(); ++r) {
            json line = json::array();
            for (int c = 0; c < b.column(); ++c) {
                SquareRef s = b.GetSquare(c, r, false);
                line.push_back(s ? json{{"type", TypeName(s->squareType)}, {"level", s->counter}} : json(nullptr));
            }
            board.push_back(std::move(line));
        }
        return {{"board", board}, {"movesLeft", LevelManager::MoveCount}, {"goalsLeft", GoalsLeft()},
                {"tutorialStage", SaveController::Tutorial()},
                {"sounds", TakeSounds()}, {"haptics", TakeHaptics()}, {"analytics", TakeAnalytics()}};
    }

    json Outcome() {
        json analytics = TakeAnalytics();
        return {{"outcome", _outcome}, {"levelIndex", SaveController::Level()},
                {"levelNumber", SaveController::LevelTotal()}, {"movesLeft", LevelManager::MoveCount},
                {"goalsLeft", GoalsLeft()}, {"tutorialStage", SaveController::Tutorial()},
                {"analytics", std::move(analytics)}};
    }

private:
    static json GoalsLeft() {
        json goals = json::array();
        for (const auto& slot : TargetGUIController::Instance()->targetGuiArray)
            if (slot && slot->Object().ActiveSelf()) goals.push_back(slot->Target().count);
        return goals;
    }

    json TakeSounds() {
        json out = json::array();
        if (auto sound = SoundBase::Instance()) {
            for (const auto& name : sound->Played()) out.push_back(name);
            sound->ClearPlayed();
        }
        return out;
    }
    json TakeHaptics() {
        json out = json::array();
        auto& played = engine::Services::HapticsLog()->played;
        for (auto preset : played) out.push_back(engine::HapticPresetName(preset));
        played.clear();
        return out;
    }
    json TakeAnalytics() {
        json out = json::array();
        auto& calls = engine::Services::AnalyticsLog()->calls;
        for (const auto& c : calls) {
            json call{{"call", c.kind}};
            if (c.kind == "CustomEvent") call["name"] = c.name;
            if (c.kind != "CustomEvent") call["level"] = c.level;
            if (c.kind == "GameFinished") {
                call["completed"] = c.completed;
                call["score"] = c.score;
                _outcome = c.completed ? "won" : "lost";
            }
            out.push_back(std::move(call));
        }
        calls.clear();
        return out;
    }

    static game::HeadlessGame::Progress ProgressFor(const SimOptions& options) {
        game::HeadlessGame::Progress progress{std::nullopt, std::nullopt, 4, options.tutorial};
        if (options.level) progress.levelIndex = *options.level, progress.levelNumber = *options.level + 1;
        // A player on a tutorial level has finished the flows before it.
        if (options.tutorial) progress.tutorialStage = std::min(progress.levelIndex.value_or(0), 4);
        return progress;
    }

    game::HeadlessGame _game;
    engine::HeadlessHost& _host;
    std::string _outcome = "playing";  // from the level's report to analytics
};

// One letter per piece, as the tests' board text writes them.
std::string Letter(const std::string& type) {
    if (type == "HorizontalExplainer") return "Y";
    if (type == "VerticalExplainer") return "V";
    if (type == "Tnt") return "T";
    if (type == "Helicopter") return "H";
    if (type == "ColorBall") return "C";
    if (type == "GoldEgg") return "G";
    if (type == "Box") return "B";
    if (type == "None") return "!";
    return "?";
}

}  // namespace

json Simulate(const SimOptions& options, std::shared_ptr<const LevelCatalog> levels) {
    Session session(options, std::move(levels));
    json trace{{"seed", options.seed}, {"levelIndex", SaveController::Level()}};
    if (!session.Start()) throw std::runtime_error("the level's board never landed");
    FieldBoard& board = session.Board();
    for (const Tap& t : options.taps)
        if (t.col < 0 || t.row < 0 || t.col >= board.column() || t.row >= board.row())
            throw UsageError("tap " + std::to_string(t.col) + "," + std::to_string(t.row) + " is outside the " +
                             std::to_string(board.column()) + "x" + std::to_string(board.row()) + " board");
    trace["start"] = session.Snapshot();
    json turns = json::array();
    json unsettled = nullptr;  // the tap whose turn never ended
    for (const Tap& t : options.taps) {
        if (!session.WaitForTaps()) break;
        const json tutorial = Session::TutorialState();
        session.Tap(t);
        const bool settled = session.Settle();
        json turn = session.Snapshot();
        turn["tap"] = {t.col, t.row};
        turn["tutorial"] = tutorial;
        turns.push_back(std::move(turn));
        if (!settled) {
            unsettled = {t.col, t.row};
            break;
        }
    }
    trace["turns"] = std::move(turns);
    if (unsettled.is_null()) {
        session.LetTheFlowEnd();
        if (options.untilSettled) session.RunToTheEnd();
    }
    trace["end"] = session.Outcome();
    if (!unsettled.is_null()) trace["end"]["unsettledAfterTap"] = unsettled;
    return trace;
}

std::string Describe(const json& trace) {
    std::ostringstream out;
    auto board = [&](const json& snapshot) {
        for (const auto& line : snapshot["board"]) {
            out << "  ";
            for (const auto& cell : line) {
                if (cell.is_null()) out << " .";
                else if (cell["type"] == "Normal") out << ' ' << cell["level"].get<int>() + 1;
                else out << ' ' << Letter(cell["type"].get<std::string>());
            }
            out << '\n';
        }
        out << "  moves left " << snapshot["movesLeft"] << ", goals left " << snapshot["goalsLeft"].dump()
            << ", tutorial stage " << snapshot["tutorialStage"] << '\n';
    };
    out << "start (level index " << trace["levelIndex"] << ", seed " << trace["seed"] << ")\n";
    board(trace["start"]);
    for (const auto& turn : trace["turns"]) {
        out << "tap " << turn["tap"][0] << "," << turn["tap"][1];
        if (const auto& tutorial = turn["tutorial"]; tutorial["flow"] != 0)
            out << "  (tutorial flow " << tutorial["flow"] << " step " << tutorial["step"] << ", gate "
                << (tutorial["gate"].is_null() ? std::string("none")
                                               : tutorial["gate"][0].dump() + "," + tutorial["gate"][1].dump())
                << ")";
        out << "\n";
        board(turn);
    }
    const auto& end = trace["end"];
    out << "outcome: " << end["outcome"].get<std::string>() << " (level index " << end["levelIndex"]
        << ", level number " << end["levelNumber"] << ", moves left " << end["movesLeft"] << ", goals left "
        << end["goalsLeft"].dump() << ", tutorial stage " << end["tutorialStage"] << ")\n";
    return out.str();
}

}  // namespace sim
