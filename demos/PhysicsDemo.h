#pragma once

#include "engine/core/Scene.h"

namespace demos {

// The inside of the demo's bucket, in world units: its floor is at y = floor, its walls rise
// to y = top and stand at x = left and x = right.
struct PhysicsDemoBucket {
    float left = 0.0f;
    float right = 0.0f;
    float floor = 0.0f;
    float top = 0.0f;
};

// A pile of balls pouring through a funnel into an open-top bucket: static walls 0.3 thick
// (the funnel's tilted, with upright walls above it), and `ballCount` dynamic balls of radius
// 0.45 tagged "Ball" on layers 9, 13, 14 and 15 in turn, in a grid above the funnel. The bucket
// is 15 units wide and deep enough for them all; they rest in it after about 8 s. Walls and balls
// are drawn (one colour per ball layer), a camera frames it all and a title names the count.
void BuildPhysicsDemo(engine::Scene& scene, int ballCount = 600);

// Where the bucket of BuildPhysicsDemo(scene, ballCount) is.
PhysicsDemoBucket GetPhysicsDemoBucket(int ballCount = 600);

} // namespace demos
