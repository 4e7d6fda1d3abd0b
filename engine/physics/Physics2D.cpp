/*
 * Runs the Box2D world around flat lists of bodies and colliders. Changes reported between steps
 * gather in two lists; Step syncs those, lets Box2D simulate, has the bodies write their poses
 * back and then delivers the trigger pairs that Box2D's callbacks queued meanwhile. The callbacks
 * find a collider through its fixture's user data, and layer masks decide which pairs meet. Each
 * body and collider stores its index in its list, which gives the syncs their order and spares
 * removal a search.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHooks.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <chrono>

namespace engine {

static_assert(Physics2D::c_LayerCount == GameObject::c_LayerCount);

namespace {

// The user data must hold the address of the Collider2D itself: the class has two bases, and a
// pointer to the second, cast back like this, would be off.
Collider2D& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Guards the shifts by a layer number below: a negative count, or one of 32 or more, is undefined.
void CheckLayer(int layer) {
    assert(layer >= 0 && layer < Physics2D::c_LayerCount && "layers run from 0 to 31");
    (void)layer;
}

} // namespace

// What Box2D calls back during a step: the layer filter, the start of trigger overlaps, and the
// fixtures it destroys along with a body.
struct Physics2D::Callbacks final : b2ContactFilter, b2ContactListener, b2DestructionListener {
    explicit Callbacks(Physics2D& physics)
        : m_Physics(physics) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return m_Physics.ShouldCollide(ColliderOf(a), ColliderOf(b));
    }

    // The world is locked while Box2D calls this, so the pair is only queued and Step tells the
    // objects afterwards. Contacts between two solid fixtures are ignored.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() || b->IsSensor()) {
            m_Physics.OnTriggerBegan(ColliderOf(a), ColliderOf(b));
        }
    }

    void SayGoodbye(b2Fixture* fixture) override { ColliderOf(fixture).OnFixtureLost(); }
    void SayGoodbye(b2Joint*) override {}

    Physics2D& m_Physics;
};

Physics2D::Physics2D()
    : m_Callbacks(std::make_unique<Callbacks>(*this))
    , m_World(NewWorld(b2Vec2(0.0f, -9.81f))) {
    m_LayerMasks.fill(~std::uint32_t{0});
    m_Triggered.reserve(64);
}

bool Physics2D::Renew() {
    if (!m_Bodies.empty() || !m_Colliders.empty()) {
        return false;
    }
    // The gravity is copied out before the assignment destroys the old world. Callbacks, layer
    // masks and step times live outside it and carry over.
    m_World = NewWorld(m_World->GetGravity());
    return true;
}

std::unique_ptr<b2World> Physics2D::NewWorld(b2Vec2 gravity) const {
    auto world = std::make_unique<b2World>(gravity);
    world->SetContactFilter(m_Callbacks.get());
    world->SetContactListener(m_Callbacks.get());
    world->SetDestructionListener(m_Callbacks.get());
    return world;
}

Physics2D::~Physics2D() {
    assert(m_Bodies.empty() && m_Colliders.empty() &&
           "physics components outlived the world: destroy the scenes before the engine");
}

Vec2 Physics2D::GetGravity() const {
    const b2Vec2 gravity = m_World->GetGravity();
    return {gravity.x, gravity.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
    m_World->SetGravity({gravity.x, gravity.y});
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    if (GetLayerCollision(a, b) == collide) {
        return;
    }
    // Both rows are written so that the masks stay symmetric and ShouldCollide can read just one.
    // For a = 3 and b = 5, row 3 changes bit 5 (value 32) and row 5 changes bit 3 (value 8).
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (collide) {
        m_LayerMasks[a] |= bitB;
        m_LayerMasks[b] |= bitA;
    } else {
        m_LayerMasks[a] &= ~bitB;
        m_LayerMasks[b] &= ~bitA;
    }
    // Existing contacts of these layers are filtered again at the next step and their proxies
    // looked at again for new pairs; bodies wake so that resting ones notice.
    for (Collider2D* collider : m_Colliders) {
        if (collider->m_Fixture && (collider->m_Layer == a || collider->m_Layer == b)) {
            collider->m_Fixture->Refilter();
            collider->m_Fixture->GetBody()->SetAwake(true);
        }
    }
}

bool Physics2D::GetLayerCollision(int a, int b) const {
    CheckLayer(a);
    CheckLayer(b);
    return (m_LayerMasks[a] >> b) & 1u;
}

// Replaces Box2D's own category and group filter. It reads the layer kept in each collider, not
// the object's, so a layer change counts only once the collider has taken it over.
bool Physics2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    return (m_LayerMasks[a.m_Layer] >> b.m_Layer) & 1u;
}

void Physics2D::Step(float seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    SyncChanged(seconds);
    const Clock::time_point simulating = Clock::now();
    m_World->Step(seconds, c_VelocityIterations, c_PositionIterations);
    const Clock::time_point simulated = Clock::now();
    for (std::size_t i = 0; i < m_Bodies.size(); ++i) {
        PrefetchAhead(m_Bodies, i);
        // Set before the write-back, so that a collider hearing of the new pose can tell that it
        // came from its own body's step.
        m_WritingBack = m_Bodies[i];
        m_Bodies[i]->SyncAfterStep();
    }
    m_WritingBack = nullptr;
    const Clock::time_point end = Clock::now();
    ++m_StepTimes.steps;
    m_StepTimes.step += std::chrono::duration<double>(end - start).count();
    m_StepTimes.simulation += std::chrono::duration<double>(simulated - simulating).count();
    // Comes last, after the pose loop and the final clock reading: hooks may change m_Bodies, and
    // their time is not counted.
    DeliverTriggers();
}

// Every body, then every collider, that changed, in the order of m_Bodies and m_Colliders: the
// same calls in the same order as a pass over all of them, whose other members have nothing
// to do. A sync that marks its own item again (a fixture lost) lists it for the next step.
void Physics2D::SyncChanged(float seconds) {
    auto byIndex = [](const auto* a, const auto* b) { return a->m_Index < b->m_Index; };
    // Swapping with the empty working list leaves m_ChangedBodies free to take new marks while the
    // loop runs.
    m_SyncingBodies.swap(m_ChangedBodies);
    std::sort(m_SyncingBodies.begin(), m_SyncingBodies.end(), byIndex);
    for (std::size_t i = 0; i < m_SyncingBodies.size(); ++i) {
        PrefetchAhead(m_SyncingBodies, i);
        // Cleared before the sync, or a mark made during it would be taken for one already listed
        // and be lost.
        m_SyncingBodies[i]->m_Changed = false;
        m_SyncingBodies[i]->SyncBeforeStep(seconds);
    }
    m_SyncingBodies.clear();
    // Taken only after the bodies are done, so colliders marked by a body's sync are still handled
    // in this step.
    m_SyncingColliders.swap(m_ChangedColliders);
    std::sort(m_SyncingColliders.begin(), m_SyncingColliders.end(), byIndex);
    for (std::size_t i = 0; i < m_SyncingColliders.size(); ++i) {
        PrefetchAhead(m_SyncingColliders, i);
        m_SyncingColliders[i]->m_Changed = false;
        m_SyncingColliders[i]->SyncBeforeStep();
    }
    m_SyncingColliders.clear();
}

void Physics2D::MarkChanged(Rigidbody2D& body) {
    if (!body.m_Changed) {
        body.m_Changed = true;
        m_ChangedBodies.push_back(&body);
    }
}

void Physics2D::MarkChanged(Collider2D& collider) {
    if (!collider.m_Changed) {
        collider.m_Changed = true;
        m_ChangedColliders.push_back(&collider);
    }
}

void Physics2D::OnTriggerBegan(Collider2D& a, Collider2D& b) {
    m_Triggered.emplace_back(&a, &b);
}

void Physics2D::DeliverTriggers() {
    // Hooks cannot add pairs: overlaps only begin inside a step.
    for (const TriggerPair& pair : m_Triggered) {
        Notify(pair.first, pair.second);
        Notify(pair.second, pair.first);
    }
    m_Triggered.clear();
}

void Physics2D::Notify(Handle<Collider2D> self, Handle<Collider2D> other) {
    detail::NotifyTrigger(self, other, [](Behaviour& behaviour, Collider2D& entered) {
        behaviour.OnTriggerEntered2D(entered);
    });
}

void Physics2D::ForEachCollider(const std::function<void(const ColliderView&)>& visit) const {
    for (const Collider2D* collider : m_Colliders) {
        const b2Fixture* fixture = collider->m_Fixture;
        if (!fixture) {
            continue;
        }
        const b2Body& body = *fixture->GetBody();
        const b2Transform& pose = body.GetTransform();
        ColliderView view;
        view.collider = collider;
        view.trigger = fixture->IsSensor();
        view.dynamic = body.GetType() == b2_dynamicBody;
        view.velocity = {body.GetLinearVelocity().x, body.GetLinearVelocity().y};
        view.angularVelocity = body.GetAngularVelocity() * c_RadToDeg;
        view.gravityScale = body.GetGravityScale();
        view.awake = body.IsAwake();
        if (fixture->GetType() == b2Shape::e_circle) {
            const auto& circle = *static_cast<const b2CircleShape*>(fixture->GetShape());
            const b2Vec2 center = b2Mul(pose, circle.m_p);
            view.circle = true;
            view.center = {center.x, center.y};
            view.angle = body.GetAngle() * c_RadToDeg;
            view.size = {2.0f * circle.m_radius, 2.0f * circle.m_radius};
        } else {
            // Boxes are written as four vertices around their centroid; edges 0 and 1 give the
            // local axes and sizes.
            const auto& box = *static_cast<const b2PolygonShape*>(fixture->GetShape());
            const b2Vec2 center = b2Mul(pose, box.m_centroid);
            // With vertices (-1, -0.5), (1, -0.5) and (1, 0.5) the edges are (2, 0) and (0, 1):
            // the size is 2 by 1 and atan2 adds 0 to the body's angle. A box turned on its body
            // adds that turn here.
            const b2Vec2 width = box.m_vertices[1] - box.m_vertices[0];
            const b2Vec2 height = box.m_vertices[2] - box.m_vertices[1];
            view.center = {center.x, center.y};
            view.angle = (body.GetAngle() + std::atan2(width.y, width.x)) * c_RadToDeg;
            view.size = {width.Length(), height.Length()};
        }
        visit(view);
    }
}

int Physics2D::GetBodyCount() const {
    return m_World->GetBodyCount();
}

void Physics2D::AddBody(Rigidbody2D& body) {
    body.m_Index = m_Bodies.size();
    m_Bodies.push_back(&body);
}

void Physics2D::RemoveBody(Rigidbody2D& body) {
    assert(m_Bodies[body.m_Index] == &body);
    // A listed body must leave the changed list too, or the next SyncChanged would still call into
    // it.
    if (body.m_Changed) {
        body.m_Changed = false;
        std::erase(m_ChangedBodies, &body);
    }
    // The last body moves into the gap and takes over its index, so no other index changes. If the
    // removed body is the last, it is written onto itself and popped.
    m_Bodies.back()->m_Index = body.m_Index;
    m_Bodies[body.m_Index] = m_Bodies.back();
    m_Bodies.pop_back();
}

void Physics2D::AddCollider(Collider2D& collider) {
    collider.m_Index = m_Colliders.size();
    m_Colliders.push_back(&collider);
}

// Works as RemoveBody does; filling the gap reorders m_Colliders, so it must not run inside a loop
// over that list.
void Physics2D::RemoveCollider(Collider2D& collider) {
    assert(m_Colliders[collider.m_Index] == &collider);
    if (collider.m_Changed) {
        collider.m_Changed = false;
        std::erase(m_ChangedColliders, &collider);
    }
    m_Colliders.back()->m_Index = collider.m_Index;
    m_Colliders[collider.m_Index] = m_Colliders.back();
    m_Colliders.pop_back();
}

} // namespace engine
