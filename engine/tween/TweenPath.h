#pragma once
// The geometry of a path tween: waypoints joined by straight lines or a Catmull-Rom curve, sampled so a
// point can be found by its fraction of the whole length (the tween moves at an even speed along it).
#include <vector>

#include "engine/core/Math.h"

namespace engine::tween {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    // points[0] is where the path starts. resolution: samples per segment of a curve (at least 1).
    TweenPath(std::vector<Vector3> points, PathType type, int resolution);

    // Length in 3D of the sampled path.
    float Length() const { return _length; }
    // The point at a fraction of the length; clamped to [0, 1].
    Vector3 At(float fraction) const;
    // The fraction of the length at which the path passes waypoint index.
    float WaypointFraction(int index) const;
    int WaypointCount() const { return static_cast<int>(_points.size()); }
    Vector3 Start() const { return _points.front(); }
    Vector3 End() const { return _points.back(); }

private:
    struct Sample {
        float segmentParameter;  // segment index plus the local parameter in [0, 1]
        float distance;          // from the start, along the samples
    };

    Vector3 Evaluate(float segmentParameter) const;
    Vector3 ControlPoint(int index) const;

    std::vector<Vector3> _points;
    PathType _type;
    std::vector<Sample> _samples;
    std::vector<float> _waypointDistances;
    float _length = 0;
};

}  // namespace engine::tween
