#pragma once
// Task<T>: a C++20 coroutine that starts eagerly (it runs at once up to its first wait) and can be awaited
// once. A fault ends the routine and reaches the awaiter; a task that nobody awaits reports its fault to
// the error log when it ends, and a cancellation ends it quietly.
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

namespace detail {

// Held by a routine whose first parameter (or implicit this) is a scene object or component, so the
// runtime knows the routine's frame still refers to it.
class OwnerPin {
public:
    OwnerPin() = default;
    explicit OwnerPin(const ObjectBase& owner) : _life(owner.Life()) { ++_life->pins; }
    ~OwnerPin() {
        if (_life) --_life->pins;
    }
    OwnerPin(const OwnerPin&) = delete;
    OwnerPin& operator=(const OwnerPin&) = delete;

private:
    std::shared_ptr<Lifeline> _life;
};

// Asked through a member rather than is_base_of: the closure of a lambda coroutine is still incomplete when
// its promise is made, and a member lookup then simply fails. remove_cvref: GCC deduces the implicit object
// argument of a member coroutine as a reference type.
template <class Self>
concept RoutineOwner = requires(const std::remove_cvref_t<Self>& self) {
    { self.Life() } -> std::same_as<const std::shared_ptr<Lifeline>&>;
};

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
    OwnerPin owner;

    PromiseBase() = default;
    template <RoutineOwner Self, class... Args>
    explicit PromiseBase(Self& self, Args&...) : owner(self) {}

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
    Promise() = default;
    template <RoutineOwner Self, class... Args>
    explicit Promise(Self& self, Args&... args) : PromiseBase<T>(self, args...) {}
    TaskT get_return_object() { return TaskT(this->state); }
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
    }
};

template <class TaskT>
struct Promise<void, TaskT> : PromiseBase<void> {
    Promise() = default;
    template <RoutineOwner Self, class... Args>
    explicit Promise(Self& self, Args&... args) : PromiseBase<void>(self, args...) {}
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
        void await_suspend(std::coroutine_handle<> h) {
            // A second awaiter would take the first one's place and leave it suspended for ever.
            if (state->continuation) throw std::logic_error("A task can be awaited only once.");
            state->continuation = h;
        }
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

template <class T>
void engine::Task<T>::Forget(const ObjectBase& context) {
    Forget(context.DescribeForLog());
}
