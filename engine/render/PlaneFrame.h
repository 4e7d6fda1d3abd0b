#pragma once

#include "engine/core/Math.h"

namespace engine {

// A flat frame placed in space: the plane point (x, y) goes to origin + x * xAxis + y * yAxis.
// Renderers use it for the object's world pose (the axes carry rotation and scale); screen
// text uses it with unit axes at a pixel position.
struct PlaneFrame {
    Vec3 origin;
    Vec3 xAxis{1, 0, 0};
    Vec3 yAxis{0, 1, 0};

    Vec3 operator()(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
};

} // namespace engine
