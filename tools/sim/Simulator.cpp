#include "tools/sim/Simulator.h"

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

using nlohmann::json;
using Kelo::SaveController;

namespace sim {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kTurnTimeout = 60;  // simulated seconds a turn may take before the run gives up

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

    bool Start() { return _game.StartLevel(kTurnTimeout); }

    FieldBoard& Board() { return _game.Board(); }

    bool TapsOpen() {
        return LevelManager::CanClick && !LevelManager::IsEnd && !SquareManager::Instance()->IsClickLocked();
    }

    bool WaitForTaps() { return _host.RunUntil([&] { return TapsOpen() || Finished(); }, kTurnTimeout) && !Finished(); }

    void Tap(const Tap& t) { _game.TapCell(t.col, t.row); }

    void Settle() {
        _host.RunUntil([&] { return (LevelManager::CanClick && !SquareManager::Instance()->IsClickLocked()) || Finished(); },
                       kTurnTimeout);
    }

    // Waits for everything the last tap set going: the cascade, the goal icons still in flight (the last
    // one's landing sets the pending win) and the win 1 s later, whose counters move before its screen
    // opens (after the shuffle's unlock effect when it plays).
    void RunToTheEnd() {
        _host.RunUntil([&] { return Finished() || (TapsOpen() && !IconsInFlight()); }, kTurnTimeout);
        if (Finished()) _host.RunUntil([&] { return ResultShown(); }, kTurnTimeout);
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
        json goals = json::array();
        for (const auto& slot : TargetGUIController::Instance()->targetGuiArray)
            if (slot && slot->Object().ActiveSelf()) goals.push_back(slot->Target().count);
        return {{"board", board}, {"movesLeft", LevelManager::MoveCount}, {"goalsLeft", goals},
                {"sounds", TakeSounds()}, {"haptics", TakeHaptics()}, {"analytics", TakeAnalytics()}};
    }

    json Outcome() {
        json analytics = TakeAnalytics();
        return {{"outcome", _outcome}, {"levelIndex", SaveController::Level()},
                {"levelNumber", SaveController::LevelTotal()}, {"movesLeft", LevelManager::MoveCount},
                {"analytics", std::move(analytics)}};
    }

private:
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
        game::HeadlessGame::Progress progress{std::nullopt, std::nullopt, 4};
        if (options.level) progress.levelIndex = *options.level, progress.levelNumber = *options.level + 1;
        return progress;
    }

    game::HeadlessGame _game;
    engine::HeadlessHost& _host;
    std::string _outcome = "playing";  // from the level's report to analytics
};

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
    for (const Tap& t : options.taps) {
        if (!session.WaitForTaps()) break;
        session.Tap(t);
        session.Settle();
        json turn = session.Snapshot();
        turn["tap"] = {t.col, t.row};
        turns.push_back(std::move(turn));
    }
    trace["turns"] = std::move(turns);
    if (options.untilSettled) session.RunToTheEnd();
    trace["end"] = session.Outcome();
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
                else out << ' ' << cell["type"].get<std::string>().substr(0, 1);
            }
            out << '\n';
        }
        out << "  moves left " << snapshot["movesLeft"] << ", goals left " << snapshot["goalsLeft"].dump() << '\n';
    };
    out << "start (level index " << trace["levelIndex"] << ", seed " << trace["seed"] << ")\n";
    board(trace["start"]);
    for (const auto& turn : trace["turns"]) {
        out << "tap " << turn["tap"][0] << "," << turn["tap"][1] << "\n";
        board(turn);
    }
    const auto& end = trace["end"];
    out << "outcome: " << end["outcome"].get<std::string>() << " (level index " << end["levelIndex"]
        << ", level number " << end["levelNumber"] << ")\n";
    return out.str();
}

}  // namespace sim
