#pragma once
// Weak handle to a scene object or component. Tests false once the target has been removed; using a
// dead or empty handle throws MissingObjectError.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : _life(target.Life()), _ptr(&target) {}
    Ref(T* target) : _life(target ? target->Life() : nullptr), _ptr(target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _life(other.Lifeline()), _ptr(other.TryGet()) {
        if (!_ptr) _life.reset();
    }

    explicit operator bool() const noexcept { return _ptr && _life && _life->target; }
    T* TryGet() const noexcept { return *this ? _ptr : nullptr; }
    T& Get() const {
        if (!*this) throw MissingObjectError("The " + ShortTypeName<T>() + " has been destroyed or was never set.");
        return *_ptr;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    void Reset() noexcept { _life.reset(), _ptr = nullptr; }

    // A removed target compares equal to an empty handle, as "a destroyed object counts as none".
    // Handles to different addresses are equal only when both are dead or empty; b is tested first, as a
    // search compares every entry of a list with the same b.
    friend bool operator==(const Ref& a, const Ref& b) noexcept {
        if (a._ptr != b._ptr) return !b && !a;
        return static_cast<bool>(a) == static_cast<bool>(b);
    }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }
    bool Is(const T* other) const noexcept { return other && TryGet() == other; }

    const std::shared_ptr<engine::Lifeline>& Lifeline() const noexcept { return _life; }

private:
    std::shared_ptr<engine::Lifeline> _life;
    T* _ptr = nullptr;
};

}  // namespace engine
