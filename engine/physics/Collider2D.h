#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <cstddef>

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Physics2D;
class Rigidbody2D;

// Base of the 2D shapes (CircleCollider2D, BoxCollider2D).
//
// A collider is part of the Rigidbody2D on its object or the nearest parent; without one it is
// a static body of its own that follows its transform. Sizes and the offset are in the
// object's units: the object's world scale multiplies them, and a change of scale, size or
// offset reshapes the collider at the next step without ending its contacts. A size of 0 is
// fine (a tiny shape stands in). The object's layer decides what it meets
// (Physics2D::SetLayerCollision); a change of layer applies at the next step.
//
// A trigger collider does not push: when it starts overlapping another collider, both objects
// hear OnTriggerEntered2D. As with contacts, at least one of the two must be part of a dynamic
// body. Disabling the collider or deactivating its object removes it from the simulation.
//
// Every collider has density c_Density, friction c_Friction and no bounce.
class Collider2D : public Behaviour, private TransformWatcher {
public:
    enum class Shape { Circle, Box };
    static constexpr float c_Density = 1.0f; // mass per unit area
    static constexpr float c_Friction = 0.4f;
    // The smallest radius or half size simulated, in world units.
    static constexpr float c_MinimumExtent = 0.001f;

    Shape GetShape() const { return m_Shape; }

    bool IsTrigger() const { return m_Trigger; }
    void SetTrigger(bool trigger);

    // The shape's centre relative to the object's position, in the object's units.
    Vec2 GetOffset() const { return m_Offset; }
    void SetOffset(Vec2 offset);

    // The body this collider is part of, or null while it is a static body of its own (or not
    // in the simulation yet: colliders join it at the next step).
    Rigidbody2D* GetAttachedRigidbody() const { return m_Rigidbody; }

    // How many times the shape in the simulation was rebuilt for a new size, scale or
    // placement since the collider was made: a collider whose shape stays as it was rebuilds
    // nothing.
    unsigned GetShapeBuildCount() const { return m_ShapeBuildCount; }

protected:
    Collider2D(Shape shape, Vec2 extent)
        : m_Shape(shape)
        , m_Extent(extent) {}

    // Circle: the radius in x. Box: width and height.
    Vec2 GetExtent() const { return m_Extent; }
    void SetExtent(Vec2 extent);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnMarkedForDestroy() override;

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    // Step 1 of Physics2D::Step for this collider; only needed after MarkChanged.
    void SyncBeforeStep();
    // Something SyncBeforeStep looks at changed: the collider is synced at the next step.
    void MarkChanged();
    void OnTransformChanged() override;
    // Joins the nearest rigidbody's body, or a static body of its own.
    void Attach();
    void Detach();
    // Box2D destroyed the fixture with its body.
    void OnFixtureLost();
    void Reshape();
    // Wakes the collider's body, the bodies touching it and, for an own static body, those
    // inside its box: Box2D leaves resting bodies asleep when a shape appears, moves, grows,
    // changes layer or goes, and they would miss the change.
    void WakeAround() const;
    // Writes the shape for the current scale and placement into `shape`, which is a circle or
    // polygon shape as m_Shape says.
    void WriteShape(b2Shape& shape) const;
    // Sum of the revisions of the transforms between this collider and its body's object:
    // changes when the collider moves on its body.
    unsigned PlacementRevision() const;
    Rigidbody2D* FindRigidbody() const;

    Shape m_Shape;
    Vec2 m_Extent;
    Vec2 m_Offset;
    bool m_Trigger = false;

    Physics2D* m_Physics = nullptr; // set while the collider is enabled
    std::size_t m_Index = 0;        // in Physics2D::m_Colliders
    Rigidbody2D* m_Rigidbody = nullptr;
    bool m_OnBodyObject = false; // m_Rigidbody is on this collider's own object
    b2Body* m_OwnBody = nullptr; // the static body of a collider without a rigidbody
    b2Fixture* m_Fixture = nullptr;
    bool m_NeedsAttach = false;
    bool m_Changed = false; // listed in Physics2D::m_ChangedColliders
    bool m_ShapeDirty = false;
    int m_Layer = 0;
    Vec3 m_BuiltScale;
    unsigned m_BuiltPlacement = 0;
    unsigned m_ShapeBuildCount = 0;
    // The transform's world revision when its pose and scale were last compared with these.
    unsigned m_SyncedWorld = 0;
    // For an own body: the transform's world pose it was placed at.
    Vec3 m_BodyPosition;
    Quat m_BodyRotation;
};

} // namespace engine
