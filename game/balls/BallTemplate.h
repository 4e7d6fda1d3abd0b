#pragma once

#include "engine/core/Template.h"

// The ball as the pool makes it: a dynamic body with a circle collider of radius 0.5 (grown in
// by Ball::Init), a 3D sphere of the same size for the scoring slots' box triggers, tag "Ball",
// a bright disc with a highlight and a short trail. The spawning service scales it by the
// tier's BallRadius. Cheap to draw by the hundreds: three quads and a short strip.
namespace BallTemplate {

engine::Template Make();

} // namespace BallTemplate
