#pragma once

#include "engine/core/Template.h"

// The final bucket in unit size (Init scales the root by width, height, width): a cup hanging
// below its pivot with walls and a floor (flat or steep variant) under m_NColliders, a counting
// trigger under m_NColliderTrigger, the "total/goal" text and three star gauges above it.
namespace FinalBallBucketTemplate {

engine::Template Make();

} // namespace FinalBallBucketTemplate
