#pragma once
// Routines waiting on the frame loop. Waits resume in the update phase, in the order they were made;
// timed repeating calls run in their own phase.
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tasks/Cancellation.h"

namespace engine {

enum class WaitKind { Delay, NextFrame, Yield, Until, While };

struct WaitEntry {
    WaitKind kind = WaitKind::Yield;
    ClockKind clock = ClockKind::Scaled;
    double durationSeconds = 0;  // Delay
    double elapsed = 0;          // Delay: time counted since the frame after the start
    std::int64_t startFrame = 0;
    std::function<bool()> predicate;  // Until / While
    CancellationToken token;
    std::coroutine_handle<> handle;
    std::exception_ptr* error = nullptr;  // where a cancellation or a predicate fault is handed back
};

struct RepeatingCall {
    std::weak_ptr<Lifeline> owner;
    std::function<void()> call;
    double next = 0;
    double period = 0;
    double lastCall = -1;  // scaled time of the last call; a call needs time to have moved since
    int id = 0;
};

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : _clock(clock) {}
    ~Scheduler();

    // False while shutting down: the caller must not suspend.
    bool Add(WaitEntry entry);
    void RunUpdatePhase();

    // First call after delay seconds of scaled time, then every period; at most one call a frame.
    int AddRepeating(const ObjectBase& owner, std::function<void()> call, double delay, double period);
    void CancelRepeating(int id);
    void CancelRepeatingOf(const ObjectBase& owner);
    void RunRepeatingPhase();

    // Ends every waiting routine with a cancellation, so their frames unwind and free themselves.
    void Shutdown();

    std::size_t PendingCount() const { return _waits.size(); }

private:
    bool IsDue(WaitEntry& w);
    static void Resume(WaitEntry& w, std::exception_ptr error);

    const Clock& _clock;
    // A deque, so an entry stays put while its predicate or a resumed routine adds waits.
    std::deque<WaitEntry> _waits;
    std::vector<RepeatingCall> _repeating;
    int _nextRepeatingId = 1;
    bool _shuttingDown = false;
};

}  // namespace engine
