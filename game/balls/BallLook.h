#pragma once

// How a ball is drawn, shared by the ball itself and the balls drawn in the buckets' piles.
namespace BallLook {

// The outline, as shares of the ball's diameter: a ring from the body's edge to a little past
// the collider, in the theme's ink for its gates, so that a ball reads over any fill.
inline constexpr float c_RimOuter = 1.08f;
inline constexpr float c_BodyInner = 0.88f;

} // namespace BallLook
