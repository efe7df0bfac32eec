#include "gameplay/board/Egg.h"

#include <chrono>

#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"

using namespace std::chrono_literals;

void Egg::Open() {
    if (shadow) shadow->SetEnabled(true);
    for (auto& m : meshRenderers)
        if (m) m->SetEnabled(true);
    for (auto& p : particleSystems)
        if (p) p->Play();
}

void Egg::Close() {
    if (shadow) shadow->SetEnabled(false);
    for (auto& m : meshRenderers)
        if (m) m->SetEnabled(false);
    for (auto& p : particleSystems)
        if (p) p->Stop();
}

void Egg::Break() { BreakRoutine().Forget(*this); }

engine::Task<> Egg::BreakRoutine() {
    if (shadow) shadow->SetEnabled(false);
    for (auto& m : meshRenderers)
        if (m) m->SetEnabled(false);
    openEgg->SetActive(true);

    const float s = Transform().LocalScale().x;
    namespace tw = engine::tween;
    tw::ScaleTo(Transform(), engine::Vector3::One() * (1.1f * s), 0.3f);
    tw::LocalRotateTo(openEggTop->GetTransform(), openAngle, 0.125f);
    tw::LocalRotateTo(openEggTop->GetTransform(), engine::Vector3(), 0.125f).SetDelay(0.35f);
    tw::ScaleTo(Transform(), engine::Vector3::One() * s, 0.175f).SetDelay(0.3f);

    co_await engine::Delay(600ms);
    if (openEgg) openEgg->SetActive(false);
}
