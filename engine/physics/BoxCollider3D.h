#pragma once

#include "engine/physics/Collider3D.h"

namespace engine {

// A box along the object's axes, turning with the object; its size in the object's units.
class BoxCollider3D final : public Collider3D {
public:
    explicit BoxCollider3D(Vec3 size = Vec3::One())
        : Collider3D(Shape::Box, size) {}

    Vec3 GetSize() const { return GetExtent(); }
    // Negative sizes count as 0.
    void SetSize(Vec3 size);
};

} // namespace engine
