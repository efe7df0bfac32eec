#pragma once
// The targets a tween can animate: values read and written through a getter and a setter, Euler
// rotations the shortest way, and paths. Used by the tween factories.
#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"

namespace engine {
class Transform;
}

namespace engine::tween::detail {

inline float Magnitude(float v) { return std::fabs(v); }
inline float Magnitude(Vector2 v) { return v.Magnitude(); }
inline float Magnitude(Vector3 v) { return v.Magnitude(); }

template <class V>
class ValueTarget final : public TweenTarget {
public:
    ValueTarget(std::function<V()> get, std::function<void(V)> set, V end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}

    void Capture() override {
        _start = _get();
        _change = _end - _start;
    }
    float Distance() const override { return Magnitude(_change); }
    void Apply(float cycleOffset, float eased) override { _set(_start + _change * (cycleOffset + eased)); }

private:
    std::function<V()> _get;
    std::function<void(V)> _set;
    V _end;
    V _start{}, _change{};
};

// Local Euler angles, each axis turning the shorter way round to its end angle.
class EulerTarget final : public TweenTarget {
public:
    EulerTarget(Transform& transform, Vector3 endDegrees) : _transform(transform), _end(endDegrees) {}
    void Capture() override;
    float Distance() const override { return _change.Magnitude(); }
    void Apply(float cycleOffset, float eased) override;

private:
    Transform& _transform;
    Vector3 _end, _start, _change;
};

// A path from the position at the start through the given points, in world or local space.
class PathTarget final : public TweenTarget {
public:
    PathTarget(Transform& transform, std::vector<Vector3> points, PathType type, int resolution, bool local);
    void Capture() override;
    float Distance() const override { return _path ? _path->Length() : 0.0f; }
    void Apply(float cycleOffset, float eased) override;
    int WaypointCount() const override { return _path ? _path->WaypointCount() : 0; }
    float WaypointFraction(int index) const override { return _path ? _path->WaypointFraction(index) : 0.0f; }

private:
    Vector3 Read() const;
    void Write(Vector3 p);

    Transform& _transform;
    std::vector<Vector3> _points;
    PathType _type;
    int _resolution;
    bool _local;
    std::optional<TweenPath> _path;
};

// The lifeline that tells whether a tween's target still exists: its own, or its scene object's.
template <class T>
std::shared_ptr<Lifeline> LifelineOf(const T& target) {
    if constexpr (requires { { target.Life() } -> std::convertible_to<std::shared_ptr<Lifeline>>; })
        return target.Life();
    else if constexpr (requires { { target.Object().Life() } -> std::convertible_to<std::shared_ptr<Lifeline>>; })
        return target.Object().Life();
    else
        static_assert(!sizeof(T), "A tween target needs Life() or Object().Life() so the tween can outlive it safely.");
}

// Registers a new tween with the current runtime's tween system.
std::shared_ptr<TweenCore> Register(std::shared_ptr<Lifeline> life, const void* key,
                                    std::unique_ptr<TweenTarget> target, float duration);

template <class V, class Owner>
std::shared_ptr<TweenCore> MakeValueTween(const Owner& owner, std::function<V()> get, std::function<void(V)> set,
                                          V end, float duration) {
    return Register(LifelineOf(owner), &owner,
                    std::make_unique<ValueTarget<V>>(std::move(get), std::move(set), end), duration);
}

}  // namespace engine::tween::detail
