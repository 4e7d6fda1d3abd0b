#pragma once

#include "engine/core/Template.h"

// The short effects of the balls and buckets: each copy plays once (a few sprites that grow
// and fade), then goes back to the scene's pool or is destroyed (see FxBurst).
namespace BallFx {

// A soft ring where a ball lands in a bucket.
engine::Template Collected();
// A golden burst on a completed star.
engine::Template StarCompleted();
// A wide burst of sparks where the final bucket breaks open.
engine::Template BucketExplosion();
// Stars rising from the final bucket when the game is won.
engine::Template Win();

} // namespace BallFx
