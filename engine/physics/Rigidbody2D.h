#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <cstddef>

class b2Body;

namespace engine {

class Physics2D;

// Makes its object a body of the 2D world. Its shapes are the Collider2D components of the
// object and of its children (down to a child with a Rigidbody2D of its own).
//
// Body and transform follow each other: moving the transform from code or a tween makes the
// body jump there at the next step (keeping its velocity), and after each step the simulated
// pose is written to the transform: x and y, and the rotation about z (z is kept; a rotation
// about x or y is lost). Disabling the component, or deactivating its object, takes the body
// out of the simulation until it comes back. Values set before the body exists (in a scene
// recipe) apply when it is made.
class Rigidbody2D final : public Behaviour, private TransformWatcher {
public:
    // Dynamic: moved by gravity and contacts. Kinematic: moved by its velocity only, pushes
    // dynamic bodies and is not pushed. Static: never moves by itself.
    enum class Type { Dynamic, Kinematic, Static };

    explicit Rigidbody2D(Type type = Type::Dynamic)
        : m_Type(type) {}

    Type GetType() const { return m_Type; }
    void SetType(Type type);

    // Units per second.
    Vec2 GetVelocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Multiplies the world's gravity for this body; 1 at first.
    float GetGravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);

    // For kinematic bodies: sweeps the body to `position` (world) during the next fixed step,
    // pushing dynamic bodies on the way, and stops it there. The last call before a step wins.
    void MovePosition(Vec2 position);

    // Whether the simulation has put the body to rest; it wakes when something touches it, its
    // transform is moved or its velocity is set.
    bool IsSleeping() const;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnMarkedForDestroy() override;

private:
    friend class Collider2D;
    friend class Physics2D;

    // The step's two syncs (see Physics2D::Step); the first only after MarkChanged.
    void SyncBeforeStep(float seconds);
    // Something SyncBeforeStep looks at changed: the body is synced at the next step.
    void MarkChanged();
    void OnTransformChanged() override;
    void SyncAfterStep();
    // Records the transform's pose as the one the body has.
    void RememberTransformPose();

    Physics2D* m_Physics = nullptr;
    b2Body* m_Body = nullptr;
    std::size_t m_Index = 0; // in Physics2D::m_Bodies while enabled
    bool m_Changed = false;  // listed in Physics2D::m_ChangedBodies

    Type m_Type;
    Vec2 m_Velocity;
    float m_AngularVelocity = 0.0f;
    float m_GravityScale = 1.0f;

    bool m_HasMoveTarget = false;
    bool m_MoveRunning = false;
    Vec2 m_MoveTarget;
    Vec2 m_VelocityBeforeMove;

    // The pose body and transform last agreed on: the transform's world pose, and the body's.
    Vec3 m_TransformPosition;
    Quat m_TransformRotation;
    unsigned m_TransformWorld = 0; // the transform's world revision when that pose was read
    Vec2 m_BodyPosition;
    float m_BodyAngle = 0.0f; // radians
};

} // namespace engine
