#include "presentation/screens/LoadPanel.h"

#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Awaitables.h"
#include "framework/save/SaveController.h"

int LoadPanel::ChooseHint(int levelTotal) {
    switch (levelTotal) {
        case 2: return 0;
        case 3: return 1;
        case 4: _lastLevel = 2; return 2;
        default: break;
    }
    const int count = static_cast<int>(hints.size());
    // With one hint the redraw below could never end.
    if (count < 2) throw std::invalid_argument("The loading screen needs at least two hints to draw from.");
    int d = engine::Random::Range(0, count);
    while (d == _lastLevel) d = engine::Random::Range(0, count);
    _lastLevel = d;
    return d;
}

engine::Task<> LoadPanel::Show() {
    const int total = Kelo::SaveController::LevelTotal();
    for (const auto& hint : hints)
        if (hint) hint->SetActive(false);
    engine::At(hints, ChooseHint(total))->SetActive(true);

    // Its own show, without the show event.
    Object().SetActive(true);
    isAnimationEnded = false;
    engine::Task<> clip = Kelo::PlayClipAndWait(animationComponent, showAnimation, showDuration, cancellationToken);
    co_await clip;
    isAnimationEnded = true;

    auto hold = engine::WaitSeconds(panelDuration);
    co_await hold;
    PanelBase::Hide().Forget(*this);
}
