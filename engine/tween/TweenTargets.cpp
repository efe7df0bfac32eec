#include "engine/tween/TweenTargets.h"

#include "engine/core/Transform.h"

namespace engine::tween::detail {
namespace {
// The change from a to b in (-180, 180].
float ShortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void EulerTarget::Capture() {
    _start = _transform.LocalEulerAngles();
    _change = {ShortestTurn(_start.x, _end.x), ShortestTurn(_start.y, _end.y), ShortestTurn(_start.z, _end.z)};
}

void EulerTarget::Apply(float cycleOffset, float eased) {
    _transform.SetLocalEulerAngles(_start + _change * (cycleOffset + eased));
}

PathTarget::PathTarget(Transform& transform, std::vector<Vector3> points, PathType type, int resolution, bool local)
    : _transform(transform), _points(std::move(points)), _type(type), _resolution(resolution), _local(local) {}

Vector3 PathTarget::Read() const { return _local ? _transform.LocalPosition() : _transform.Position(); }

void PathTarget::Write(Vector3 p) {
    if (_local)
        _transform.SetLocalPosition(p);
    else
        _transform.SetPosition(p);
}

void PathTarget::Capture() {
    std::vector<Vector3> all;
    all.reserve(_points.size() + 1);
    all.push_back(Read());
    all.insert(all.end(), _points.begin(), _points.end());
    _path.emplace(std::move(all), _type, _resolution);
}

void PathTarget::Apply(float cycleOffset, float eased) {
    if (!_path) return;
    // Incremental loops fly the same path again from where the last one ended.
    Write(_path->At(eased) + (_path->End() - _path->Start()) * cycleOffset);
}

}  // namespace engine::tween::detail
