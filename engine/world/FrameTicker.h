#pragma once
// Advances animation-like components (particles, clips, animators) once per frame in the tween
// phase, after the game's own frame hooks and routines. Members add themselves while enabled.
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class FrameTicked {
public:
    virtual ~FrameTicked() = default;
    virtual void Tick(const Clock& clock) = 0;
};

class FrameTicker final : public Subsystem {
public:
    explicit FrameTicker(Runtime& runtime);
    static FrameTicker& Of(Runtime& runtime) { return runtime.GetSubsystem<FrameTicker>(); }

    void Add(FrameTicked& member);
    void Remove(FrameTicked& member);
    std::size_t Count() const;

private:
    void TickAll();

    Runtime& _runtime;
    std::vector<FrameTicked*> _members;  // nullptr marks a member removed during a pass
    bool _ticking = false;
};

}  // namespace engine
