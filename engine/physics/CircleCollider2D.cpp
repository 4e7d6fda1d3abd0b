/*
 * Stores the clamped radius in both components of the extent.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius = std::max(radius, 0.0f);
    SetExtent({radius, radius});
}

} // namespace engine
