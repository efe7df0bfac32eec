#pragma once
// Task<T>: a C++20 coroutine that starts eagerly (it runs at once up to its first wait) and can be awaited
// once. A fault ends the routine and reaches the awaiter; a task that nobody awaits reports its fault to
// the error log when it ends, and a cancellation ends it quietly.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class ObjectBase;

namespace detail {

struct TaskStateBase {
    bool done = false;
    bool observed = false;   // awaited, or handed to Forget
    bool forgotten = false;  // nobody will await it: faults go to the log
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    std::string context;

    void ReportIfUnobserved() const;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto st = h.promise().state;  // keep the state alive past the frame
            h.destroy();
            st->done = true;
            if (st->continuation) return std::exchange(st->continuation, {});
            if (st->forgotten) st->ReportIfUnobserved();
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T, class TaskT>
struct Promise : PromiseBase<T> {
    TaskT get_return_object() { return TaskT(this->state); }
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
    }
};

template <class TaskT>
struct Promise<void, TaskT> : PromiseBase<void> {
    TaskT get_return_object() { return TaskT(this->state); }
    void return_void() noexcept {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    using State = detail::TaskState<T>;
    using promise_type = detail::Promise<T, Task<T>>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _state = std::move(other._state);
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    bool IsDone() const noexcept { return !_state || _state->done; }
    bool IsFaulted() const noexcept { return _state && _state->done && _state->error; }

    // Nobody will await this task: a fault goes to the error log with the given context, a cancellation
    // ends quietly.
    void Forget(std::string context = {}) {
        if (!_state) return;
        _state->context = std::move(context);
        MarkForgotten();
        _state.reset();
    }
    void Forget(const ObjectBase& context);

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return !state || state->done; }
        void await_suspend(std::coroutine_handle<> h) noexcept { state->continuation = h; }
        T await_resume() {
            if (!state) return Default();
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return std::move(*state->value);
        }
        static T Default() {
            if constexpr (!std::is_void_v<T>) return T{};
        }
    };
    Awaiter operator co_await() && { return Observe(); }
    Awaiter operator co_await() & { return Observe(); }

    // A task that has already completed, with a value.
    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        auto st = std::make_shared<State>();
        st->done = true;
        st->value.emplace(std::move(value));
        return Task(st);
    }
    static Task Completed()
        requires std::is_void_v<T>
    {
        auto st = std::make_shared<State>();
        st->done = true;
        return Task(st);
    }

private:
    Awaiter Observe() {
        if (_state) _state->observed = true;
        return Awaiter{_state};
    }
    void MarkForgotten() {
        if (_state->observed) return;
        _state->forgotten = true;
        if (_state->done) _state->ReportIfUnobserved();
    }
    // A task dropped without being awaited counts as forgotten, so its fault is never lost.
    void Release() {
        if (_state && !_state->observed) MarkForgotten();
        _state.reset();
    }

    std::shared_ptr<State> _state;
};

}  // namespace engine

#include "engine/core/Object.h"

template <class T>
void engine::Task<T>::Forget(const ObjectBase& context) {
    Forget(context.DescribeForLog());
}
