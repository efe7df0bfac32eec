/*
 * Builds the awaiters that park a routine in the current runtime's scheduler. Each factory only
 * fills in an entry; nothing is queued until co_await runs await_ready and then await_suspend, so
 * a delay counts from the await and not from the call. Cancellations and predicate faults come
 * back through the awaiter's error, which await_resume rethrows inside the routine.
 */
#include "engine/tasks/Awaitables.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"

namespace engine {

Scheduler& CurrentScheduler() { return Runtime::Current().GetScheduler(); }

bool WaitAwaiter::await_ready() {
    if (!entry.token.IsCancelled()) return false;
    error = std::make_exception_ptr(CancelledError());
    return true;
}

bool WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    entry.handle = h;
    // Set before the entry is moved away. The pointer stays good because the awaiter lives in the
    // suspended routine's frame.
    entry.error = &error;
    if (CurrentScheduler().Add(std::move(entry))) return true;
    error = std::make_exception_ptr(CancelledError());
    // Returning false resumes the routine at once, and await_resume then throws the cancellation.
    return false;
}

void WaitAwaiter::await_resume() {
    if (error) std::rethrow_exception(error);
}

namespace {
WaitAwaiter Make(WaitKind kind, CancellationToken token) {
    WaitAwaiter a;
    a.entry.kind = kind;
    a.entry.token = std::move(token);
    return a;
}
}  // namespace

WaitAwaiter Delay(std::chrono::milliseconds ms, ClockKind clock, CancellationToken token) {
    auto a = Make(WaitKind::Delay, std::move(token));
    a.entry.clock = clock;
    a.entry.durationSeconds = static_cast<double>(ms.count()) / 1000.0;
    return a;
}

WaitAwaiter Delay(std::chrono::milliseconds ms, CancellationToken token) {
    return Delay(ms, ClockKind::Scaled, std::move(token));
}

WaitAwaiter WaitSeconds(double seconds, ClockKind clock, CancellationToken token) {
    // NaN waits nothing; huge or infinite waits are capped (at some 30,000 years) before the integer cast.
    constexpr double kMaxMs = 1e15;
    // For example, 0.0126 s becomes 12.6 and rounds to 13 ms, while 0.0004 s rounds to 0.
    const double ms = std::isnan(seconds) ? 0.0 : std::clamp(std::round(seconds * 1000.0), -kMaxMs, kMaxMs);
    return Delay(std::chrono::milliseconds(static_cast<long long>(ms)), clock, std::move(token));
}

WaitAwaiter WaitSeconds(double seconds, CancellationToken token) {
    return WaitSeconds(seconds, ClockKind::Scaled, std::move(token));
}

WaitAwaiter NextFrame(CancellationToken token) { return Make(WaitKind::NextFrame, std::move(token)); }
WaitAwaiter Yield(CancellationToken token) { return Make(WaitKind::Yield, std::move(token)); }

WaitAwaiter WaitUntil(std::function<bool()> condition, CancellationToken token) {
    auto a = Make(WaitKind::Until, std::move(token));
    a.entry.predicate = std::move(condition);
    return a;
}

WaitAwaiter WaitWhile(std::function<bool()> condition, CancellationToken token) {
    auto a = Make(WaitKind::While, std::move(token));
    a.entry.predicate = std::move(condition);
    return a;
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            // Tasks start eagerly, so awaiting them in turn still lets them overlap: waits of 1 s
            // and 3 s take about 3 s. The fault kept is the first in list order, not in time, and
            // later ones are dropped.
            co_await std::move(t);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace engine
