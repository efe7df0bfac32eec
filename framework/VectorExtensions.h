#pragma once
// Copies of a vector with one component replaced or moved.
#include "engine/core/Math.h"

namespace Kelo {

struct VectorExtensions {
    static engine::Vector3 SetNewX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetNewY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 AddNewX(engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static engine::Vector3 AddNewY(engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
    static engine::Vector3 AddNewZ(engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
};

}  // namespace Kelo
