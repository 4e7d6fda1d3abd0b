#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle, its radius in the object's units (multiplied by the larger of the world scale's x
// and y).
class CircleCollider2D final : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f)
        : Collider2D(Shape::Circle, {radius, radius}) {}

    float GetRadius() const { return GetExtent().x; }
    // A negative radius counts as 0.
    void SetRadius(float radius);
};

} // namespace engine
