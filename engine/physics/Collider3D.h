#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <cstddef>

namespace engine {

class Physics3D;

// Base of the 3D shapes (BoxCollider3D, SphereCollider3D): the few volumes the game tests
// overlaps and rays against. They are not simulated and never push anything.
//
// Sizes and the centre are in the object's units, placed by the object's world pose and scale
// each time they are used. While disabled, or on an inactive object, a collider is not there.
// A sphere overlapping a box trigger makes both objects hear OnTriggerEntered3D (see
// Physics3D).
class Collider3D : public Behaviour {
public:
    enum class Shape { Box, Sphere };

    Shape GetShape() const { return m_Shape; }

    bool IsTrigger() const { return m_Trigger; }
    void SetTrigger(bool trigger) { m_Trigger = trigger; }

    // The shape's centre relative to the object's position, in the object's units.
    Vec3 GetCenter() const { return m_Center; }
    void SetCenter(Vec3 center) { m_Center = center; }

protected:
    Collider3D(Shape shape, Vec3 extent)
        : m_Shape(shape)
        , m_Extent(extent) {}

    // Box: the size along each axis. Sphere: the radius in x.
    Vec3 GetExtent() const { return m_Extent; }
    void SetExtent(Vec3 extent) { m_Extent = extent; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Physics3D;

    Shape m_Shape;
    Vec3 m_Extent;
    Vec3 m_Center;
    bool m_Trigger = false;
    Physics3D* m_Physics = nullptr; // set while the collider is enabled
    std::size_t m_Index = 0;        // in Physics3D::m_Colliders
};

} // namespace engine
