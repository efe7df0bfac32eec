#include "GameHarness.h"

#include <sstream>

#include "engine/prefs/Prefs.h"
#include "framework/save/SaveController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelPack.h"
#include "gameplay/LevelText.h"
#include "gameplay/board/Square.h"
#include "gameplay/board/SquareManager.h"

namespace testing_support {
namespace {
std::vector<std::string> Cells(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string cell; in >> cell;) out.push_back(cell);
    return out;
}
}  // namespace

LevelSpec RowOfThree(std::vector<TargetData> goals, int moves) {
    LevelSpec spec;
    spec.grid = {"4 5 1 4 5", "1 4 5 1 4", "2 2 3 1 5"};
    spec.goals = std::move(goals);
    spec.moves = moves;
    return spec;
}

LevelSpec EndlessCascade() {
    LevelSpec spec;
    spec.grid = {"4 T 2 3 4", "! 3 1B1 1B3 2", "2B3 C 4 2 2B1", "4 5 1 5 3", "5 2B5 4 2B3 1"};
    spec.moves = 21;
    spec.boosters = {true, false, false};
    spec.goals = {TargetData{TargetType::Box, 4, 0}, TargetData{TargetType::DesiredSquare, 10, 5}};
    spec.dropWeights = {6, 3};
    return spec;
}

std::vector<std::pair<int, int>> EndlessCascadeTaps() { return {{1, 2}, {1, 2}, {0, 3}, {3, 1}, {4, 2}}; }

LevelSpec CycleGrid(int columns, int rows) {
    LevelSpec spec;
    const char* cycle[] = {"1", "4", "2", "5", "3"};
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c) line += std::string(c ? " " : "") + cycle[(c + 2 * r) % 5];
        spec.grid.push_back(line);
    }
    return spec;
}

LevelData MakeLevel(const LevelSpec& spec) {
    LevelData level;
    level.levelName = "Level 1";
    level.moveCount = spec.moves;
    level.boosterAllowed = spec.boosters;
    level.targetDataArray = spec.goals;
    level.leftComboAllowed = spec.leftComboAllowed;
    for (std::size_t i = 0; i < spec.dropWeights.size(); ++i)
        level.dropObjectChances.push_back({static_cast<int>(i) + 1, spec.dropWeights[i]});
    level.row = static_cast<int>(spec.grid.size());
    level.column = spec.grid.empty() ? 0 : static_cast<int>(Cells(spec.grid.front()).size());
    for (const std::string& line : spec.grid) {
        for (const std::string& text : Cells(line)) {
            const GridCell cell = LevelText::ReadGridCell(text);
            level.squareTypes.push_back(cell.squareType);
            level.levelNumbers.push_back(cell.levelNumber);
            level.boxHealth.push_back(cell.boxHealth);
        }
    }
    return level;
}

std::shared_ptr<const LevelCatalog> CatalogOf(std::vector<LevelData> levels) {
    auto catalog = std::make_shared<LevelCatalog>();
    catalog->levels = std::move(levels);
    for (std::size_t i = 0; i < catalog->levels.size(); ++i) catalog->LoopsLevel.push_back(static_cast<int>(i));
    return catalog;
}

std::shared_ptr<const LevelCatalog> ShippedLevels() {
    static const auto shipped = std::make_shared<const LevelCatalog>(LevelPack::Load(EGG_SOURCE_DATA_DIR "/levels"));
    return shipped;
}

GameHarness::GameHarness(Options options)
    : _game(options.levels, options.seed,
            game::HeadlessGame::Progress{options.levelIndex, options.levelNumber, options.tutorialStage,
                                         options.tutorial},
            std::move(options.content)) {}

GameHarness::~GameHarness() = default;

bool GameHarness::StartLevel(double timeoutSeconds) { return _game.StartLevel(timeoutSeconds); }

bool GameHarness::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return Host().RunUntil(condition, timeoutSeconds);
}

bool GameHarness::RunUntilSettled(double timeoutSeconds) {
    return RunUntil([] { return LevelManager::CanClick || LevelManager::IsEnd; }, timeoutSeconds);
}

FieldBoard& GameHarness::Board() const { return _game.Board(); }

void GameHarness::TapCell(int col, int row) { _game.TapCell(col, row); }

std::string GameHarness::CellText(const SquareRef& s) {
    if (!s) return ".";
    switch (s->squareType) {
        case SquareType::None: return "!";
        case SquareType::Normal: return std::to_string(s->counter + 1);
        case SquareType::GoldEgg: return "G";
        case SquareType::Box: return std::string("B").append(std::to_string(s->boxHealth));
        case SquareType::HorizontalExplainer: return "Y";
        case SquareType::VerticalExplainer: return "V";
        case SquareType::Tnt: return "T";
        case SquareType::Helicopter: return "H";
        case SquareType::ColorBall: return "C";
        default: return "?";
    }
}

std::vector<std::string> GameHarness::BoardText() const {
    FieldBoard& board = Board();
    std::vector<std::string> rows;
    for (int r = 0; r < board.row(); ++r) {
        std::string line;
        for (int c = 0; c < board.column(); ++c) {
            if (c > 0) line += ' ';
            line += CellText(board.GetSquare(c, r, false));
        }
        rows.push_back(line);
    }
    return rows;
}

}  // namespace testing_support
