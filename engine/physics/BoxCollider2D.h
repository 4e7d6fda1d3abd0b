#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle along the object's axes, its width and height in the object's units.
class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f})
        : Collider2D(Shape::Box, size) {}

    Vec2 GetSize() const { return GetExtent(); }
    // Negative sizes count as 0.
    void SetSize(Vec2 size);
};

} // namespace engine
