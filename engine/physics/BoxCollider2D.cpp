/*
 * Stores the size with each negative side raised to zero.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    SetExtent({std::max(size.x, 0.0f), std::max(size.y, 0.0f)});
}

} // namespace engine
