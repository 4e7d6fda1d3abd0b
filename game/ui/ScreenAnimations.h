#pragma once

namespace engine {
class Transform;
} // namespace engine

// The two little animations every screen shares.
namespace ScreenAnimations {

// Draws the eye to a changed value: completes the running tweens of `transform`, sets its
// scale to 1.25 and tweens it back to the scale it then has over 0.2 s, linear.
void Pop(engine::Transform& transform);

// A star lighting up: the scale goes to 1.5 times its current value over 0.1 s and back,
// linear.
void Pulse(engine::Transform& transform);

} // namespace ScreenAnimations
