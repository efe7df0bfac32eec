#pragma once
// The runtime's tweens, stepped once a frame in the tween phase, after the routines of the update phase.
// A tween made during a frame takes its first step in the next frame.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

class TweenSystem final : public Subsystem {
public:
    explicit TweenSystem(Runtime& runtime);

    static TweenSystem& Current();

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Ends every tween of the target; with complete, each first jumps to its end and completes.
    int KillTweensOf(const void* key, bool complete);
    int KillAll(bool complete);
    int CountOf(const void* key) const;
    int ActiveCount() const;

    // Ends every tween without callbacks; their awaiters end with a cancellation.
    void Shutdown() override;

private:
    void Update();
    int KillWhere(const void* key, bool all, bool complete);

    Runtime& _runtime;
    // Room for the tweens of a busy cascade, so the list does not grow in the middle of one.
    static constexpr std::size_t kReservedTweens = 256;
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    bool _shutDown = false;
};

}  // namespace engine::tween
