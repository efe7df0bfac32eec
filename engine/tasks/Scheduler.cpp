#include "engine/tasks/Scheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Clock sums drift by a few ulps; a wait that is due to the microsecond is due.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

Scheduler::~Scheduler() { Shutdown(); }

bool Scheduler::Add(WaitEntry entry) {
    if (_shuttingDown) return false;
    entry.startFrame = _clock.FrameCount();
    _waits.push_back(std::move(entry));
    return true;
}

bool Scheduler::IsDue(WaitEntry& w) {
    switch (w.kind) {
        case WaitKind::Delay: return true;  // counted in RunUpdatePhase
        case WaitKind::NextFrame: return _clock.FrameCount() > w.startFrame;
        case WaitKind::Yield: return true;
        case WaitKind::Until: return w.predicate();
        case WaitKind::While: return !w.predicate();
    }
    return true;
}

void Scheduler::Resume(WaitEntry& w, std::exception_ptr error) {
    if (w.error) *w.error = std::move(error);
    auto h = std::exchange(w.handle, {});
    if (h) h.resume();
}

void Scheduler::RunUpdatePhase() {
    // Waits added while this phase runs are first looked at in the next frame.
    const std::size_t count = _waits.size();
    const std::int64_t frame = _clock.FrameCount();
    const double deltas[] = {_clock.Delta(ClockKind::Scaled), _clock.Delta(ClockKind::Unscaled),
                             _clock.Delta(ClockKind::Real)};
    std::size_t resumed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        WaitEntry& w = _waits[i];
        if (!w.handle) continue;
        const bool cancelled = w.token.IsCancelled();
        // The common case, a running delay, without the general path's exception handling.
        if (!cancelled && w.kind == WaitKind::Delay) {
            if (frame <= w.startFrame) continue;  // time counts from the frame after the start
            w.elapsed += deltas[static_cast<int>(w.clock)];
            if (w.elapsed + kTimeEpsilon < w.durationSeconds) continue;
        }
        std::exception_ptr error;
        bool due = true;
        if (cancelled) {
            error = std::make_exception_ptr(CancelledError());
        } else if (w.kind != WaitKind::Delay) {
            try {
                due = IsDue(w);
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (!due) continue;
        WaitEntry taken = std::move(w);
        w.handle = {};
        ++resumed;
        Resume(taken, std::move(error));
    }
    if (resumed > 0) std::erase_if(_waits, [](const WaitEntry& w) { return !w.handle; });
}

int Scheduler::AddRepeating(const ObjectBase& owner, std::function<void()> call, double delay, double period) {
    const int id = _nextRepeatingId++;
    RepeatingCall r;
    r.owner = owner.Life();
    r.call = std::move(call);
    r.next = _clock.Now(ClockKind::Scaled) + std::max(0.0, delay);
    r.period = std::max(0.0, period);
    r.lastCall = -std::numeric_limits<double>::infinity();
    r.id = id;
    _repeating.push_back(std::move(r));
    return id;
}

void Scheduler::CancelRepeating(int id) {
    for (auto& r : _repeating)
        if (r.id == id) r.call = nullptr;
}

void Scheduler::CancelRepeatingOf(const ObjectBase& owner) {
    for (auto& r : _repeating) {
        auto life = r.owner.lock();
        if (life && life->target == &owner) r.call = nullptr;
    }
}

// A call is due once scaled time reaches its next time and has moved since its last call, so it runs at most
// once a frame and stalls with the game clock at time scale 0. A call that falls behind is not caught up.
void Scheduler::RunRepeatingPhase() {
    const double now = _clock.Now(ClockKind::Scaled);
    const std::size_t count = _repeating.size();
    for (std::size_t i = 0; i < count; ++i) {
        RepeatingCall& r = _repeating[i];
        auto life = r.owner.lock();
        if (!life || !life->target) r.call = nullptr;
        if (!r.call || now + kTimeEpsilon < r.next || now <= r.lastCall) continue;
        r.lastCall = now;
        r.next = std::max(r.next + r.period, now);
        auto call = r.call;  // the call may add repeating calls and so move the vector
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(e.what(), life->target);
        } catch (...) {
            Log::Error("A repeating call failed with an unknown error.", life->target);
        }
    }
    std::erase_if(_repeating, [](const RepeatingCall& r) { return !r.call; });
}

void Scheduler::Shutdown() {
    _shuttingDown = true;
    _repeating.clear();
    // A routine may catch the cancellation and wait again; Add refuses those waits, which then fail at once.
    while (!_waits.empty()) {
        auto waits = std::move(_waits);
        _waits.clear();
        for (auto& w : waits)
            if (w.handle) Resume(w, std::make_exception_ptr(CancelledError()));
    }
}

}  // namespace engine
