#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Running.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <cassert>

namespace engine {

namespace {

b2BodyType ToBox2D(Rigidbody2D::Type type) {
    switch (type) {
    case Rigidbody2D::Type::Dynamic:
        return b2_dynamicBody;
    case Rigidbody2D::Type::Kinematic:
        return b2_kinematicBody;
    case Rigidbody2D::Type::Static:
        break;
    }
    return b2_staticBody;
}

// The angle about z of a rotation, in radians.
float AngleOf(Quat rotation) {
    return rotation.Euler().z * c_DegToRad;
}

// Before a body leaves the simulation: what rests on it must notice.
void WakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

} // namespace

void Rigidbody2D::SetType(Type type) {
    m_Type = type;
    if (m_Body) {
        m_Body->SetType(ToBox2D(type));
    }
}

Vec2 Rigidbody2D::GetVelocity() const {
    if (!m_Body) {
        return m_Velocity;
    }
    const b2Vec2 velocity = m_Body->GetLinearVelocity();
    return {velocity.x, velocity.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    m_Velocity = velocity;
    if (m_Body) {
        m_Body->SetLinearVelocity({velocity.x, velocity.y});
    }
}

float Rigidbody2D::GetAngularVelocity() const {
    return m_Body ? m_Body->GetAngularVelocity() * c_RadToDeg : m_AngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_AngularVelocity = degreesPerSecond;
    if (m_Body) {
        m_Body->SetAngularVelocity(degreesPerSecond * c_DegToRad);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = scale;
    if (m_Body) {
        m_Body->SetGravityScale(scale);
    }
}

void Rigidbody2D::MovePosition(Vec2 position) {
    assert(m_Type == Type::Kinematic &&
           "MovePosition sweeps kinematic bodies; set the type to Kinematic, or move the "
           "transform to teleport the body");
    m_HasMoveTarget = true;
    m_MoveTarget = position;
    MarkChanged();
}

bool Rigidbody2D::IsSleeping() const {
    return m_Body && !m_Body->IsAwake();
}

void Rigidbody2D::OnWake() {
    m_Physics = &Running<Physics2D>::Get();
    RememberTransformPose();
    b2BodyDef def;
    def.type = ToBox2D(m_Type);
    def.position = {m_TransformPosition.x, m_TransformPosition.y};
    def.angle = AngleOf(m_TransformRotation);
    def.linearVelocity = {m_Velocity.x, m_Velocity.y};
    def.angularVelocity = m_AngularVelocity * c_DegToRad;
    def.gravityScale = m_GravityScale;
    def.enabled = false;
    m_Body = m_Physics->GetWorld().CreateBody(&def);
    m_BodyPosition = {def.position.x, def.position.y};
    m_BodyAngle = def.angle;

    // Colliders already in the simulation below this object move onto the new body.
    for (Collider2D* collider : GetGameObject().GetComponentsInChildren<Collider2D>()) {
        if (collider->m_Physics) {
            collider->m_NeedsAttach = true;
            collider->MarkChanged();
        }
    }
}

void Rigidbody2D::OnEnabled() {
    m_Body->SetEnabled(true);
    m_Physics->AddBody(*this);
    MarkChanged();
    GetTransform().AddWatcher(*this);
}

void Rigidbody2D::OnDisabled() {
    GetTransform().RemoveWatcher(*this);
    m_Physics->RemoveBody(*this);
    WakeTouching(*m_Body);
    m_Body->SetEnabled(false);
    m_HasMoveTarget = false;
    m_MoveRunning = false;
}

void Rigidbody2D::OnDestroyed() {
    // Box2D destroys the fixtures with the body; their colliders hear of it and look for
    // another body at the next step.
    WakeTouching(*m_Body);
    m_Physics->GetWorld().DestroyBody(m_Body);
    m_Body = nullptr;
}

void Rigidbody2D::OnMarkedForDestroy() {
    MarkChanged();
}

void Rigidbody2D::MarkChanged() {
    if (IsActiveAndEnabled()) {
        m_Physics->MarkChanged(*this);
    }
}

// The pose this body writes back after a step is read back at once (RememberTransformPose).
void Rigidbody2D::OnTransformChanged() {
    if (m_Physics->m_WritingBack != this) {
        MarkChanged();
    }
}

void Rigidbody2D::RememberTransformPose() {
    const Transform& transform = GetTransform();
    m_TransformPosition = transform.GetPosition();
    m_TransformRotation = transform.GetRotation();
    m_TransformWorld = transform.GetWorldRevision();
}

void Rigidbody2D::SyncBeforeStep(float seconds) {
    if (IsBeingDestroyed()) {
        // Gone at the end of the frame: out of the simulation at once.
        if (m_Body->IsEnabled()) {
            WakeTouching(*m_Body);
            m_Body->SetEnabled(false);
        }
        return;
    }
    const Transform& transform = GetTransform();
    const unsigned world = transform.GetWorldRevision();
    if (world != m_TransformWorld) {
        m_TransformWorld = world;
        const Vec3 position = transform.GetPosition();
        const Quat rotation = transform.GetRotation();
        if (!(position == m_TransformPosition) || !(rotation == m_TransformRotation)) {
            m_TransformPosition = position;
            m_TransformRotation = rotation;
            m_BodyPosition = {position.x, position.y};
            m_BodyAngle = AngleOf(rotation);
            m_Body->SetTransform({position.x, position.y}, m_BodyAngle);
            m_Body->SetAwake(true);
        }
    }
    if (m_HasMoveTarget) {
        // The velocity that covers the distance in one step makes contacts push as the body
        // sweeps; the body's own velocity comes back after the step.
        m_HasMoveTarget = false;
        m_MoveRunning = true;
        const b2Vec2 before = m_Body->GetLinearVelocity();
        m_VelocityBeforeMove = {before.x, before.y};
        const Vec2 delta = m_MoveTarget - m_BodyPosition;
        m_Body->SetLinearVelocity({delta.x / seconds, delta.y / seconds});
    }
}

void Rigidbody2D::SyncAfterStep() {
    if (m_MoveRunning) {
        // Box2D caps a step's travel (2 units); the rest of a longer move is a jump.
        m_MoveRunning = false;
        m_Body->SetLinearVelocity({m_VelocityBeforeMove.x, m_VelocityBeforeMove.y});
        m_Body->SetTransform({m_MoveTarget.x, m_MoveTarget.y}, m_Body->GetAngle());
    }
    const b2Vec2 position = m_Body->GetPosition();
    const float angle = m_Body->GetAngle();
    if (position.x == m_BodyPosition.x && position.y == m_BodyPosition.y && angle == m_BodyAngle) {
        return;
    }
    m_BodyPosition = {position.x, position.y};
    Transform& transform = GetTransform();
    const Vec3 moved{position.x, position.y, m_TransformPosition.z};
    if (angle != m_BodyAngle) {
        m_BodyAngle = angle;
        transform.SetPositionAndRotation(moved, Quat::AngleZ(angle * c_RadToDeg));
    } else {
        transform.SetPosition(moved);
    }
    // Read back rather than kept: under a parent the round trip is not exact, and the next
    // step must not take the difference for a move.
    RememberTransformPose();
}

} // namespace engine
