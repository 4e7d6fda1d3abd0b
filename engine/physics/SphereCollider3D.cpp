/*
 * Stores a sphere's radius as three equal extents, with negatives clamped to zero.
 */
#include "engine/physics/SphereCollider3D.h"

#include <algorithm>

namespace engine {

void SphereCollider3D::SetRadius(float radius) {
    radius = std::max(radius, 0.0f);
    SetExtent({radius, radius, radius});
}

} // namespace engine
