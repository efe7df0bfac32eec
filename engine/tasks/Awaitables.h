#pragma once
// What a routine can wait for: delays on the three clocks, frames, conditions, and other tasks.
#include <chrono>
#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"

namespace engine {

Scheduler& CurrentScheduler();

// Awaiter of one scheduler wait; a cancelled token or a failing predicate throws from the co_await.
struct [[nodiscard]] WaitAwaiter {
    WaitEntry entry;
    std::exception_ptr error;

    bool await_ready();
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume();
};

// Waits ms milliseconds of the given clock, counted from the frame after this one.
WaitAwaiter Delay(std::chrono::milliseconds ms, ClockKind clock = ClockKind::Scaled,
                  CancellationToken token = {});
WaitAwaiter Delay(std::chrono::milliseconds ms, CancellationToken token);
// Waits round(1000 * seconds) ms, so a wait of 0 resumes in the next frame.
WaitAwaiter WaitSeconds(double seconds, ClockKind clock = ClockKind::Scaled, CancellationToken token = {});
WaitAwaiter WaitSeconds(double seconds, CancellationToken token);
// Resumes in the update phase of a later frame.
WaitAwaiter NextFrame(CancellationToken token = {});
// Resumes at the next update phase: this frame's when it has not run yet.
WaitAwaiter Yield(CancellationToken token = {});
// Tests once per update phase, from the next one on.
WaitAwaiter WaitUntil(std::function<bool()> condition, CancellationToken token = {});
WaitAwaiter WaitWhile(std::function<bool()> condition, CancellationToken token = {});

// Ends when every task has ended; the first fault, if any, is rethrown then.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class... Tasks>
Task<> WhenAll(Tasks&&... tasks) {
    std::vector<Task<>> list;
    (list.push_back(std::forward<Tasks>(tasks)), ...);
    return WhenAll(std::move(list));
}

// Awaits the task, then calls next with its result (or with nothing for Task<>).
template <class T, class F>
auto ContinueWith(Task<T> task, F next) -> Task<std::invoke_result_t<F, T>>
    requires(!std::is_void_v<T>)
{
    T value = co_await std::move(task);
    if constexpr (std::is_void_v<std::invoke_result_t<F, T>>)
        next(std::move(value));
    else
        co_return next(std::move(value));
}

template <class F>
auto ContinueWith(Task<> task, F next) -> Task<std::invoke_result_t<F>> {
    co_await std::move(task);
    if constexpr (std::is_void_v<std::invoke_result_t<F>>)
        next();
    else
        co_return next();
}

}  // namespace engine
