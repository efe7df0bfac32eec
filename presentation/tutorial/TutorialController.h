#pragma once
// The scripted tutorial of the first four levels. After every level build the level manager calls
// Check, which picks the flow by the saved level index: the board dims behind a backdrop, the squares
// that matter are lifted in front of it, the finger points at the one square that takes taps, and
// popups explain each step; at its end a flow restores the board, reopens the in-game panel and saves
// the tutorial stage. Gameplay reads IsTutorialActive; the TNT booster stops the finger.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/LookupSingleton.h"
#include "framework/ui/UIEvent.h"
#include "presentation/tutorial/TutorialFinger.h"

class FieldBoard;
class TutorialSteps;

class TutorialController final : public LookupSingleton<TutorialController> {
public:
    using Popups = std::vector<engine::Ref<engine::SceneObject>>;

    engine::Ref<TutorialFinger> tutorialFinger;
    engine::Ref<engine::SceneObject> blackBg;
    Popups firstTutorialPopup;   // indices 0-4
    Popups secondTutorialPopup;  // 0-2
    Popups thirdTutorialPopup;   // 0-1
    Popups fourthTutorialPopup;  // 0-2
    Kelo::UIEvent<> onTutorialEnd;
    static inline bool IsTutorialActive = false;

    // Called right after a level's board has landed and taps are open.
    void Check();
    // To the front (local depth -1), at once.
    static void EggFront(engine::Transform& transform);

    // The running flow (1-4, 0 for none) and its step (0 while it opens), for traces and tests.
    int RunningFlow() const { return _flow; }
    int RunningStep() const { return _step; }
    // The running flow waits for the player: for the tap, or for the gated booster to go off.
    bool AwaitsPlayer() const { return _awaitsPlayer; }
    const Popups& PopupsOf(int flow) const;

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    friend class TutorialSteps;
    using FlowBody = engine::Task<> (TutorialController::*)(TutorialSteps&);

    engine::Task<> FirstLevelTutorialEnabler1(engine::CancellationToken token);
    engine::Task<> SecondTutorialEnabler(engine::CancellationToken token);
    engine::Task<> ThirdTutorialEnabler(engine::CancellationToken token);
    engine::Task<> FourthTutorialEnabler(engine::CancellationToken token);
    // Waits until taps are allowed, then sets the flag and starts the flow, not awaited.
    engine::Task<> Enable(int flow, FlowBody body, engine::CancellationToken token);
    engine::Task<> RunFlow(int flow, FlowBody body, engine::CancellationToken token);

    engine::Task<> FirstTutorial(TutorialSteps& s);
    engine::Task<> SecondTutorial(TutorialSteps& s);
    engine::Task<> ThirdTutorial(TutorialSteps& s);
    engine::Task<> FourthTutorial(TutorialSteps& s);

    // Ends an earlier flow silently and takes away what it left on screen: finger, backdrop, popups, gate.
    void Reset();
    // A flow that cannot go on: the reset, the in-game panel back, the flag cleared, no stage saved.
    void Abandon(TutorialSteps& s);

    engine::Ref<FieldBoard> _fieldBoard;
    // Cancelled by every Check and on destruction: a flow of an earlier build ends at its next wait.
    engine::CancellationSource _build;
    int _flow = 0, _step = 0;
    bool _awaitsPlayer = false;
};
