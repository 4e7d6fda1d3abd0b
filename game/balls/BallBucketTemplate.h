#pragma once

#include "engine/core/Template.h"

// The step bucket: an open-top U hanging below its pivot (the rim is at the pivot, where the
// chutes of the step above end), drawn in the theme's decor colours, with walls 0.3 thick, a
// counting trigger across its mouth, two exit markers at the spout, an aiming line and a
// world-space count. Init sizes it; the root carries the kinematic body that MoveMeTo sweeps.
namespace BallBucketTemplate {

engine::Template Make();

} // namespace BallBucketTemplate
