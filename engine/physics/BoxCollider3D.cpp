/*
 * Stores the size with each negative side of three raised to zero.
 */
#include "engine/physics/BoxCollider3D.h"

#include <algorithm>

namespace engine {

void BoxCollider3D::SetSize(Vec3 size) {
    SetExtent({std::max(size.x, 0.0f), std::max(size.y, 0.0f), std::max(size.z, 0.0f)});
}

} // namespace engine
