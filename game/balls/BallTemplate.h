#pragma once

#include "engine/core/Template.h"

// The ball as the pool makes it: a dynamic body with a circle collider of radius 0.5 (grown in
// by Ball::Init), a 3D sphere of the same size for the scoring slots' box triggers, tag "Ball",
// a bright disc with a highlight and a short trail. The spawning service scales it by the
// tier's BallRadius. Cheap to draw by the hundreds: three quads and a short strip.
namespace BallTemplate {

// The outline, as shares of the ball's diameter: a ring from the body's edge to a little
// past the collider, in the theme's ink for its gates, so that a ball reads over any fill.
// The balls drawn in the buckets' piles wear it too.
inline constexpr float c_RimOuter = 1.08f;
inline constexpr float c_BodyInner = 0.88f;

engine::Template Make();

} // namespace BallTemplate
