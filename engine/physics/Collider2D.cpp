#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Running.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

float AngleOf(Quat rotation) {
    return rotation.Euler().z * c_DegToRad;
}

struct WakeQuery final : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        // True continues the query; false would end it at the first fixture.
        return true;
    }
};

bool SamePolygon(const b2PolygonShape& a, const b2PolygonShape& b) {
    if (a.m_count != b.m_count || !(a.m_centroid == b.m_centroid)) {
        return false;
    }
    for (int i = 0; i < a.m_count; ++i) {
        if (!(a.m_vertices[i] == b.m_vertices[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void Collider2D::SetTrigger(bool trigger) {
    m_Trigger = trigger;
    // Without a fixture the value waits in m_Trigger until Attach reads it.
    if (m_Fixture) {
        m_Fixture->SetSensor(trigger);
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == m_Offset) {
        return;
    }
    m_Offset = offset;
    m_ShapeDirty = true;
    MarkChanged();
}

void Collider2D::SetExtent(Vec2 extent) {
    if (extent == m_Extent) {
        return;
    }
    m_Extent = extent;
    m_ShapeDirty = true;
    MarkChanged();
}

void Collider2D::OnEnabled() {
    m_Physics = &Running<Physics2D>::Get();
    m_Physics->AddCollider(*this);
    m_NeedsAttach = true;
    MarkChanged();
    GetTransform().AddWatcher(*this);
}

void Collider2D::OnDisabled() {
    GetTransform().RemoveWatcher(*this);
    Detach();
    m_Physics->RemoveCollider(*this);
    m_Physics = nullptr;
}

void Collider2D::OnMarkedForDestroy() {
    MarkChanged();
}

void Collider2D::MarkChanged() {
    if (m_Physics) {
        m_Physics->MarkChanged(*this);
    }
}

// A body's pose written back after a step moves the transform of the colliders on its own
// object, but neither their scale nor their place on the body: nothing to sync.
void Collider2D::OnTransformChanged() {
    const Rigidbody2D* writing = m_Physics->m_WritingBack;
    if (writing && writing == m_Rigidbody && m_OnBodyObject) {
        return;
    }
    MarkChanged();
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
        Rigidbody2D* rigidbody = t->GetGameObject().GetComponent<Rigidbody2D>();
        // A rigidbody on its way out is passed over and the search goes on to the ancestors.
        if (rigidbody && !rigidbody->IsBeingDestroyed()) {
            return rigidbody;
        }
    }
    return nullptr;
}

void Collider2D::SyncBeforeStep() {
    if (IsBeingDestroyed()) {
        // Gone at the end of the frame: out of the simulation at once.
        Detach();
        return;
    }
    if (m_NeedsAttach) {
        // Drops any old fixture or own body before a new one is made. Attach reads layer, pose,
        // scale and shape afresh, so nothing is left to compare this time.
        Detach();
        Attach();
        return;
    }
    if (!m_Fixture) {
        return;
    }
    const int layer = GetGameObject().GetLayer();
    if (layer != m_Layer) {
        m_Layer = layer;
        m_Fixture->Refilter();
        WakeAround();
    }
    const Transform& transform = GetTransform();
    // A transform that did not move in the world needs no look at its pose or scale.
    bool rescaled = false;
    const unsigned world = transform.GetWorldRevision();
    if (world != m_SyncedWorld) {
        m_SyncedWorld = world;
        // Only a body made by this collider is moved here; a rigidbody's body is left alone.
        // Attach does not set m_SyncedWorld, so a sync after it may get here with an unchanged
        // pose, which the comparison below filters out.
        if (m_OwnBody) {
            const Vec3 position = transform.GetPosition();
            const Quat rotation = transform.GetRotation();
            if (!(position == m_BodyPosition) || !(rotation == m_BodyRotation)) {
                m_BodyPosition = position;
                m_BodyRotation = rotation;
                m_OwnBody->SetTransform({position.x, position.y}, AngleOf(rotation));
                WakeAround();
            }
        }
        rescaled = !(transform.GetLossyScale() == m_BuiltScale);
    }
    if (m_ShapeDirty || rescaled || PlacementRevision() != m_BuiltPlacement) {
        Reshape();
    }
}

void Collider2D::Attach() {
    m_NeedsAttach = false;
    m_Rigidbody = FindRigidbody();
    m_OnBodyObject = m_Rigidbody && &m_Rigidbody->GetGameObject() == &GetGameObject();
    const Transform& transform = GetTransform();
    b2Body* body = nullptr;
    if (m_Rigidbody) {
        body = m_Rigidbody->m_Body;
        assert(body && "a rigidbody on an active object has a body");
    } else {
        m_BodyPosition = transform.GetPosition();
        m_BodyRotation = transform.GetRotation();
        b2BodyDef def;
        def.position = {m_BodyPosition.x, m_BodyPosition.y};
        def.angle = AngleOf(m_BodyRotation);
        m_OwnBody = m_Physics->GetWorld().CreateBody(&def);
        body = m_OwnBody;
    }
    m_Layer = GetGameObject().GetLayer();
    m_BuiltScale = transform.GetLossyScale();
    m_BuiltPlacement = PlacementRevision();
    m_ShapeDirty = false;

    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape& shape = m_Shape == Shape::Circle ? static_cast<b2Shape&>(circle) : box;
    WriteShape(shape);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = c_Density;
    def.friction = c_Friction;
    def.isSensor = m_Trigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_Fixture = body->CreateFixture(&def);
    WakeAround();
}

void Collider2D::Detach() {
    if (m_Fixture) {
        // Needs the fixture, so it runs before anything is destroyed; bodies asleep against it
        // would otherwise stay hanging there.
        WakeAround();
    }
    if (m_OwnBody) {
        b2Body* body = m_OwnBody;
        m_OwnBody = nullptr;
        // Box2D destroys the body's fixture along with it.
        m_Physics->GetWorld().DestroyBody(body);
    } else if (m_Fixture) {
        b2Body& body = *m_Fixture->GetBody();
        b2MassData mass;
        // Read before the fixture goes, because destroying it recomputes the body's mass.
        body.GetMassData(&mass);
        body.DestroyFixture(m_Fixture);
        // Box2D leaves a dynamic body without shapes massless, and gravity no longer moves it:
        // a ball thrown with its collider off would fly straight instead of along its arc. It
        // keeps the mass it had until a shape comes back.
        if (body.GetType() == b2_dynamicBody && !body.GetFixtureList() && mass.mass > 0.0f) {
            body.SetMassData(&mass);
        }
    }
    m_Fixture = nullptr;
    m_Rigidbody = nullptr;
    m_NeedsAttach = false;
}

void Collider2D::OnFixtureLost() {
    m_Fixture = nullptr;
    m_Rigidbody = nullptr;
    m_NeedsAttach = m_Physics != nullptr;
    MarkChanged();
}

void Collider2D::Reshape() {
    m_ShapeDirty = false;
    m_BuiltScale = GetTransform().GetLossyScale();
    m_BuiltPlacement = PlacementRevision();
    // A change that leaves the shape as it was (a size under the smallest simulated, a scale
    // or placement that comes back) rebuilds nothing: resetting the mass and waking the
    // neighbours is the costly part.
    b2Shape& built = *m_Fixture->GetShape();
    if (m_Shape == Shape::Circle) {
        b2CircleShape circle;
        WriteShape(circle);
        auto& current = static_cast<b2CircleShape&>(built);
        if (circle.m_radius == current.m_radius && circle.m_p == current.m_p) {
            return;
        }
        current = circle;
    } else {
        b2PolygonShape box;
        WriteShape(box);
        auto& current = static_cast<b2PolygonShape&>(built);
        if (SamePolygon(box, current)) {
            return;
        }
        current = box;
    }
    ++m_ShapeBuildCount;
    // The shape changes in place so that its contacts (and trigger overlaps) go on; the body
    // then takes the new mass, and moving it where it is refreshes its broad-phase box.
    b2Body& body = *m_Fixture->GetBody();
    if (body.GetType() == b2_dynamicBody) {
        body.ResetMassData();
    }
    body.SetTransform(body.GetPosition(), body.GetAngle());
    WakeAround();
}

// Requires a fixture.
void Collider2D::WakeAround() const {
    b2Body& body = *m_Fixture->GetBody();
    body.SetAwake(true);
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        edge->other->SetAwake(true);
    }
    // The contact list knows only existing contacts. An own body just created or moved may reach
    // sleeping bodies it has no contact with yet, so those whose boxes overlap its own are woken
    // too.
    if (m_OwnBody) {
        WakeQuery query;
        m_Physics->GetWorld().QueryAABB(&query, m_Fixture->GetAABB(0));
    }
}

void Collider2D::WriteShape(b2Shape& shape) const {
    const Transform& transform = GetTransform();
    const Vec3 scale = transform.GetLossyScale();
    const Transform* bodyTransform = m_Rigidbody ? &m_Rigidbody->GetTransform() : &transform;
    // Box2D bodies have no scale, so it is built into the shape: an offset of (1, 0) at scale (2,
    // 1) puts the centre at (2, 0).
    b2Vec2 center(m_Offset.x * scale.x, m_Offset.y * scale.y);
    float angle = 0.0f;
    if (bodyTransform != &transform) {
        // On a child of the body's object: the centre and angle in the body's frame.
        const Quat bodyRotation = bodyTransform->GetRotation();
        const Vec3 world = transform.TransformPoint({m_Offset.x, m_Offset.y, 0.0f});
        // The world offset from the body is turned back by the body's rotation but not divided by
        // its scale, which the shape must keep.
        const Vec3 local = bodyRotation.Inverse().Rotate(world - bodyTransform->GetPosition());
        center = {local.x, local.y};
        // An object at 90 degrees under a body at 30 gets a box turned by 60, in radians.
        angle = AngleOf(transform.GetRotation()) - AngleOf(bodyRotation);
    }
    // A mirrored object has a negative scale; sizes take its magnitude, while the centre above
    // keeps the sign.
    const float scaleX = std::abs(scale.x);
    const float scaleY = std::abs(scale.y);
    if (m_Shape == Shape::Circle) {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = center;
        circle.m_radius = std::max(m_Extent.x * std::max(scaleX, scaleY), c_MinimumExtent);
    } else {
        auto& box = static_cast<b2PolygonShape&>(shape);
        // SetAsBox takes half sizes: a width of 1 at scale 2 gives 0.5 * 1 * 2 = 1. The minimum
        // keeps a zero size from making a degenerate polygon.
        box.SetAsBox(std::max(0.5f * m_Extent.x * scaleX, c_MinimumExtent),
                     std::max(0.5f * m_Extent.y * scaleY, c_MinimumExtent), center, angle);
    }
}

unsigned Collider2D::PlacementRevision() const {
    if (!m_Rigidbody) {
        return 0;
    }
    const Transform* body = &m_Rigidbody->GetTransform();
    unsigned revision = 0;
    // Adds up the local changes from this object to just below the rigidbody's. Revisions of 3 and
    // 5 give 8, and moving either link makes it 9, while moving the rigidbody itself changes
    // nothing. On the rigidbody's own object the sum is 0.
    for (const Transform* t = &GetTransform(); t && t != body; t = t->GetParent()) {
        revision += t->GetRevision();
    }
    return revision;
}

} // namespace engine
