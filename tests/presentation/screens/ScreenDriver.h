#pragma once
// Finds the game scene's screens and presses their buttons the way a player does: a press and a release
// at the button's centre on the screen.
#include <string>

#include "GameHarness.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace screens_test {

template <class T>
T& Find() {
    T* found = engine::FindFirst<T>(true);
    if (!found) throw std::runtime_error("not in the scene");
    return *found;
}

inline engine::SceneObject& Named(engine::SceneObject& root, const std::string& name) {
    for (auto* rect : root.GetComponentsInChildren<engine::ui::RectTransform>(true))
        if (rect->Object().Name() == name) return rect->Object();
    throw std::runtime_error("no object named " + name);
}

// The button's centre in screen pixels.
inline engine::Vector2 CentreOf(engine::SceneObject& object) {
    auto& rect = *object.GetComponent<engine::ui::RectTransform>();
    rect.SyncLayout();
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

inline void Tap(testing_support::GameHarness& game, engine::SceneObject& root, const std::string& button) {
    const engine::Vector2 at = CentreOf(Named(root, button));
    game.Host().PressAt(at);
    game.Step(1);
    game.Host().ReleaseAt(at);
    game.Step(1);
}

inline bool Shown(const engine::Component& panel) { return panel.Object().ActiveInHierarchy(); }

}  // namespace screens_test
