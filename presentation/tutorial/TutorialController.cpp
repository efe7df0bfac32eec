#include "presentation/tutorial/TutorialController.h"

#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/board/SquareManager.h"
#include "gameplay/boosters/Booster.h"
#include "presentation/tutorial/TutorialSteps.h"

using engine::CancellationToken;
using engine::Ref;

void TutorialController::OnWake() {
    Ref<TutorialController> self(*this);
    Booster::StopTutorialFinger = [self] {
        if (self && self->tutorialFinger) self->tutorialFinger->Stop();
    };
}

void TutorialController::OnDestroyed() {
    _build.Cancel();
    Booster::StopTutorialFinger = nullptr;
}

void TutorialController::EggFront(engine::Transform& transform) {
    const engine::Vector3 p = transform.LocalPosition();
    transform.SetLocalPosition(engine::Vector3(p.x, p.y, -1));
}

const TutorialController::Popups& TutorialController::PopupsOf(int flow) const {
    switch (flow) {
        case 1: return firstTutorialPopup;
        case 2: return secondTutorialPopup;
        case 3: return thirdTutorialPopup;
        default: return fourthTutorialPopup;
    }
}

void TutorialController::Check() {
    IsTutorialActive = false;
    Reset();
    // The saved stage is not consulted: a tutorial level played again runs its flow again.
    switch (Kelo::SaveController::Level()) {
        case 0: FirstLevelTutorialEnabler1(_build.Token()).Forget(*this); break;
        case 1: SecondTutorialEnabler(_build.Token()).Forget(*this); break;
        case 2: ThirdTutorialEnabler(_build.Token()).Forget(*this); break;
        case 3: FourthTutorialEnabler(_build.Token()).Forget(*this); break;
        case 4: onTutorialEnd.Invoke(); break;
        default: break;
    }
}

void TutorialController::Reset() {
    _build.Cancel();
    _build = engine::CancellationSource();
    _flow = _step = 0;
    _awaitsPlayer = false;
    if (tutorialFinger) tutorialFinger->Stop();
    if (blackBg) blackBg->SetActive(false);
    for (int flow = 1; flow <= 4; ++flow)
        for (const auto& popup : PopupsOf(flow))
            if (popup) popup->SetActive(false);
    if (auto squares = SquareManager::Instance()) squares->UnBlockClicking();
}

engine::Task<> TutorialController::FirstLevelTutorialEnabler1(CancellationToken token) {
    return Enable(1, &TutorialController::FirstTutorial, token);
}
engine::Task<> TutorialController::SecondTutorialEnabler(CancellationToken token) {
    return Enable(2, &TutorialController::SecondTutorial, token);
}
engine::Task<> TutorialController::ThirdTutorialEnabler(CancellationToken token) {
    return Enable(3, &TutorialController::ThirdTutorial, token);
}
engine::Task<> TutorialController::FourthTutorialEnabler(CancellationToken token) {
    return Enable(4, &TutorialController::FourthTutorial, token);
}

engine::Task<> TutorialController::Enable(int flow, FlowBody body, CancellationToken token) {
    // Tested once per frame in the update phase; until taps are allowed the flag stays false.
    co_await engine::WaitUntil([] { return LevelManager::CanClick; }, token);
    token.ThrowIfCancelled();
    IsTutorialActive = true;
    RunFlow(flow, body, token).Forget(*this);
}

engine::Task<> TutorialController::RunFlow(int flow, FlowBody body, CancellationToken token) {
    TutorialSteps steps(Ref<TutorialController>(*this), flow, token);
    bool abandoned = false;
    try {
        co_await (this->*body)(steps);
    } catch (const TutorialCellMissing& e) {
        engine::Log::Error(e.what(), this);
        abandoned = true;
    }
    if (abandoned) Abandon(steps);
}

void TutorialController::Abandon(TutorialSteps& s) {
    s.Restore();
    Reset();
    if (auto ui = Kelo::UIController::Instance()) ui->Open("InGame").Forget(*this);
    IsTutorialActive = false;
}
