#include "engine/world/PhysicsWorld2D.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/TriggerListener2D.h"

namespace engine {
namespace {

bool Contains(const std::vector<Ref<Collider2D>>& list, const Ref<Collider2D>& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Each enabled listener on the trigger's object hears it; a fault is logged and the others still hear.
void Report(Collider2D& trigger, Collider2D& other, bool entered) {
    std::vector<Ref<Component>> components;
    for (const auto& c : trigger.Object().Components()) components.emplace_back(c.get());
    for (const auto& c : components) {
        auto* listener = dynamic_cast<TriggerListener2D*>(c.TryGet());
        if (!listener || !c->IsActiveAndEnabled()) continue;
        try {
            if (entered) listener->OnTriggerEnter2D(other);
            else listener->OnTriggerExit2D(other);
        } catch (const std::exception& e) {
            Log::Error(e.what(), c.TryGet());
        } catch (...) {
            Log::Error(std::string(entered ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " failed with an unknown error.",
                       c.TryGet());
        }
    }
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(Runtime& runtime) : _runtime(runtime) {
    runtime.AddPhaseHook(FramePhase::Physics, [this] { Step(); });
}

void PhysicsWorld2D::Step() {
    MoveBodies();
    UpdateTriggers();
}

void PhysicsWorld2D::MoveBodies() {
    const auto dt = static_cast<float>(_runtime.GetClock().Delta(ClockKind::Scaled));
    for (const auto& body : ComponentRegistry<Rigidbody2D>::Of(_runtime).Snapshot()) {
        if (!body) continue;
        engine::Transform& t = body->Transform();
        const Vector2 step = body->Velocity() * dt;
        t.SetPosition(t.Position() + Vector3(step.x, step.y, 0));
    }
}

PhysicsWorld2D::Contacts& PhysicsWorld2D::ContactsOf(Collider2D& trigger) {
    for (auto& c : _contacts)
        if (c.trigger.Is(&trigger)) return c;
    return _contacts.emplace_back(Contacts{Ref<Collider2D>(trigger), {}});
}

void PhysicsWorld2D::UpdateTriggers() {
    // A trigger that is gone, switched off or no longer a trigger forgets its contacts without reports.
    std::erase_if(_contacts, [](const Contacts& c) {
        return !c.trigger || !c.trigger->IsTrigger() || !c.trigger->IsActiveAndEnabled();
    });
    const auto colliders = ComponentRegistry<Collider2D>::Of(_runtime).Snapshot();
    for (const auto& trigger : colliders) {
        if (!trigger || !trigger->IsTrigger() || !trigger->IsActiveAndEnabled()) continue;
        const Shape2D shape = trigger->WorldShape();
        std::vector<Ref<Collider2D>> now;
        for (const auto& other : colliders) {
            if (!other || &other->Object() == &trigger->Object() || !other->IsActiveAndEnabled()) continue;
            if (Overlap(shape, other->WorldShape())) now.push_back(other);
        }
        const std::vector<Ref<Collider2D>> before = std::exchange(ContactsOf(*trigger).inside, now);
        // Listeners may switch things off: every report checks that both sides are still there.
        for (const auto& other : before)
            if (other && trigger && !Contains(now, other)) Report(*trigger, *other, false);
        for (const auto& other : now)
            if (other && trigger && !Contains(before, other)) Report(*trigger, *other, true);
    }
}

}  // namespace engine
