#pragma once

#include "engine/physics/Collider3D.h"

namespace engine {

// A sphere, its radius in the object's units (multiplied by the largest axis of the world
// scale).
class SphereCollider3D final : public Collider3D {
public:
    explicit SphereCollider3D(float radius = 0.5f)
        : Collider3D(Shape::Sphere, {radius, radius, radius}) {}

    float GetRadius() const { return GetExtent().x; }
    // A negative radius counts as 0.
    void SetRadius(float radius);
};

} // namespace engine
