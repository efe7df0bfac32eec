#pragma once
// The real game scene on a shipped tutorial level, with what the tests read of the tutorial: the gate,
// the active popups, the finger and the squares at named cells.
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "GameHarness.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/SquareManager.h"
#include "presentation/screens/InGamePanel.h"
#include "presentation/tutorial/TutorialController.h"

namespace tutorial_test {

struct Cell {
    int col, row;
};

inline TutorialController& Tutorial() { return *TutorialController::Instance(); }
inline TutorialFinger& Finger() { return *Tutorial().tutorialFinger; }
inline float FingerAlpha() { return Finger().canvasGroup->Alpha(); }
inline SquareRef Gate() { return SquareManager::Instance()->_acceptedSquare; }

// "flow:index" of every active popup.
inline std::set<std::string> ActivePopups() {
    std::set<std::string> active;
    for (int flow = 1; flow <= 4; ++flow) {
        const auto& popups = Tutorial().PopupsOf(flow);
        for (std::size_t i = 0; i < popups.size(); ++i)
            if (popups[i] && popups[i]->ActiveSelf()) active.insert(std::to_string(flow) + ":" + std::to_string(i));
    }
    return active;
}

// What shows of the head-up display's move counter, and what the backdrop lets through of the board.
inline float HudAlpha() {
    engine::SceneObject* moves = engine::FindActiveByName("Moves Frame");
    return moves ? engine::ui::CanvasGroup::EffectOn(*moves).alpha : -1;
}
inline float BoardShowsThroughBackdrop() {
    return 1 - Tutorial().blackBg->GetComponent<engine::SpriteRenderer>()->GetColor().a;
}

inline bool InGameOpen() {
    auto* panel = engine::FindFirst<Kelo::InGamePanel>(true);
    return panel && panel->Object().ActiveSelf();
}

// A shipped level of index 0-3 with its flow, the saved stage at the flows finished before it.
inline std::unique_ptr<testing_support::GameHarness> TutorialLevel(int levelIndex, std::uint32_t seed = 7,
                                                                   game::Content content = {}) {
    testing_support::GameHarness::Options options{.levels = testing_support::ShippedLevels(),
                                                  .levelIndex = levelIndex,
                                                  .levelNumber = levelIndex + 1,
                                                  .tutorialStage = levelIndex,
                                                  .seed = seed,
                                                  .content = std::move(content),
                                                  .tutorial = true};
    return std::make_unique<testing_support::GameHarness>(options);
}

// Until the flow points at the square of this step and waits for the player, the finger faded in and
// the 400 ms tap lock run out.
inline bool RunUntilStepWaits(testing_support::GameHarness& game, int flow, int step, double timeout = 20) {
    return game.RunUntil(
        [flow, step] {
            return Tutorial().RunningFlow() == flow && Tutorial().RunningStep() == step && Tutorial().AwaitsPlayer() &&
                   FingerAlpha() >= 1 && !SquareManager::Instance()->IsClickLocked();
        },
        timeout);
}

}  // namespace tutorial_test
