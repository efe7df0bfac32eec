#pragma once
// The physics step, once a frame in FramePhase::Physics (after the first-frame hooks, before OnFrame):
// bodies move by their velocity, then every trigger compares what overlaps it now with the last step
// and tells its object's TriggerListener2D components who entered and who left. Made when the first
// body or trigger appears, so a runtime without them pays nothing.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class Collider2D;

class PhysicsWorld2D final : public Subsystem {
public:
    explicit PhysicsWorld2D(Runtime& runtime);
    static PhysicsWorld2D& Of(Runtime& runtime) { return runtime.GetSubsystem<PhysicsWorld2D>(); }

private:
    struct Contacts {
        Ref<Collider2D> trigger;
        std::vector<Ref<Collider2D>> inside;
    };

    void Step();
    void MoveBodies();
    void UpdateTriggers();
    Contacts& ContactsOf(Collider2D& trigger);

    Runtime& _runtime;
    std::vector<Contacts> _contacts;
};

}  // namespace engine
