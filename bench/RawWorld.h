#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <memory>

namespace bench {

// A bare Box2D world holding the shapes the engine simulates, as they are now (positions,
// velocities, gravity scales and sleep), with the engine's density, friction and solver
// iterations: what the physics alone would cost. Layer filters are not copied: every pair
// collides.
inline std::unique_ptr<b2World> BuildRawWorld(const engine::Physics2D& physics) {
    const engine::Vec2 gravity = physics.GetGravity();
    auto world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    physics.ForEachCollider([&world](const engine::Physics2D::ColliderView& view) {
        b2BodyDef bodyDef;
        bodyDef.type = view.dynamic ? b2_dynamicBody : b2_staticBody;
        bodyDef.position = {view.center.x, view.center.y};
        bodyDef.angle = view.angle * engine::c_DegToRad;
        bodyDef.linearVelocity = {view.velocity.x, view.velocity.y};
        bodyDef.angularVelocity = view.angularVelocity * engine::c_DegToRad;
        bodyDef.gravityScale = view.gravityScale;
        bodyDef.awake = view.awake || !view.dynamic;
        b2Body* body = world->CreateBody(&bodyDef);

        b2CircleShape circle;
        circle.m_radius = 0.5f * view.size.x;
        b2PolygonShape box;
        box.SetAsBox(0.5f * view.size.x, 0.5f * view.size.y);
        b2FixtureDef fixtureDef;
        fixtureDef.shape = view.circle ? static_cast<const b2Shape*>(&circle) : &box;
        fixtureDef.density = engine::Collider2D::c_Density;
        fixtureDef.friction = engine::Collider2D::c_Friction;
        fixtureDef.isSensor = view.trigger;
        body->CreateFixture(&fixtureDef);
    });
    return world;
}

inline void StepRaw(b2World& world, float seconds) {
    world.Step(seconds, engine::Physics2D::c_VelocityIterations,
               engine::Physics2D::c_PositionIterations);
}

} // namespace bench
