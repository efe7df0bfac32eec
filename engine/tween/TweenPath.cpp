#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::tween {
namespace {
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}
}  // namespace

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : _points(std::move(points)), _type(type) {
    if (_points.empty()) throw std::invalid_argument("A path needs at least one point.");
    const int perSegment = type == PathType::Linear ? 1 : std::max(1, resolution);
    const int segments = static_cast<int>(_points.size()) - 1;
    _samples.push_back({0.0f, 0.0f});
    _waypointDistances.push_back(0.0f);
    Vector3 previous = _points.front();
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= perSegment; ++i) {
            const float parameter = static_cast<float>(s) + static_cast<float>(i) / static_cast<float>(perSegment);
            const Vector3 p = Evaluate(parameter);
            _length += Vector3::Distance(previous, p);
            _samples.push_back({parameter, _length});
            previous = p;
        }
        _waypointDistances.push_back(_length);
    }
}

Vector3 TweenPath::ControlPoint(int index) const {
    const int last = static_cast<int>(_points.size()) - 1;
    // Beyond the ends the curve continues straight, mirrored about the end point.
    if (index < 0) return last >= 1 ? _points[0] * 2.0f - _points[1] : _points[0];
    if (index > last) return last >= 1 ? _points[last] * 2.0f - _points[last - 1] : _points[last];
    return _points[static_cast<std::size_t>(index)];
}

Vector3 TweenPath::Evaluate(float segmentParameter) const {
    const int last = static_cast<int>(_points.size()) - 1;
    if (last == 0) return _points.front();
    int s = std::clamp(static_cast<int>(std::floor(segmentParameter)), 0, last - 1);
    const float u = std::clamp(segmentParameter - static_cast<float>(s), 0.0f, 1.0f);
    if (_type == PathType::Linear) return Vector3::Lerp(ControlPoint(s), ControlPoint(s + 1), u);
    return CatmullRom(ControlPoint(s - 1), ControlPoint(s), ControlPoint(s + 1), ControlPoint(s + 2), u);
}

Vector3 TweenPath::At(float fraction) const {
    if (_length <= 0) return _points.back();
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * _length;
    auto next = std::lower_bound(_samples.begin() + 1, _samples.end(), distance,
                                 [](const Sample& s, float d) { return s.distance < d; });
    if (next == _samples.end()) return _points.back();
    const Sample& before = *(next - 1);
    const float span = next->distance - before.distance;
    const float k = span > 0 ? (distance - before.distance) / span : 1.0f;
    // Interpolating the curve parameter between samples keeps the point on the curve itself.
    return Evaluate(before.segmentParameter + (next->segmentParameter - before.segmentParameter) * k);
}

float TweenPath::WaypointFraction(int index) const {
    const int count = static_cast<int>(_waypointDistances.size());
    if (index < 0 || index >= count) return index < 0 ? 0.0f : 1.0f;
    return _length > 0 ? _waypointDistances[static_cast<std::size_t>(index)] / _length : 1.0f;
}

}  // namespace engine::tween
