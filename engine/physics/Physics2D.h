#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class b2World;
struct b2Vec2;

namespace engine {

class Collider2D;
class Rigidbody2D;

// The 2D physics world: every enabled Rigidbody2D and Collider2D of the loaded scenes, in
// world units, simulated in the engine's fixed steps.
//
// The engine owns the one world (Engine::GetPhysics2D). Each fixed step
//   1. brings the simulation in line with the objects: bodies whose transform was moved by code
//      or a tween jump there, colliders follow changes of scale, size, layer and parent body.
//      Only the bodies and colliders that heard of a change since the last step are looked
//      at (their transform, layer, size, enabling or destruction), in the order they joined;
//   2. simulates;
//   3. writes the pose of every body that moved back to its transform;
//   4. calls OnTriggerEntered2D for the trigger overlaps that began during the step.
// Nothing is created or destroyed inside the simulation: hooks run after it, and may add,
// remove, enable or disable anything.
class Physics2D {
public:
    static constexpr int c_LayerCount = 32;
    // Solver iterations of each step.
    static constexpr int c_VelocityIterations = 8;
    static constexpr int c_PositionIterations = 3;

    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Acceleration of dynamic bodies (times their gravity scale), in units/s²; (0, -9.81) at
    // first.
    Vec2 GetGravity() const;
    void SetGravity(Vec2 gravity);

    // Whether colliders on layers `a` and `b` (GameObject::GetLayer, 0..31) meet, for contacts
    // and triggers alike. Every pair meets at first. A switch applies to existing colliders at
    // once: pairs that no longer meet separate, pairs that do collide from the next step on.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // Starts a fresh Box2D world (gravity kept) when no body or collider is left in it; else
    // does nothing and answers false. The engine calls it between scene loads: Box2D orders its
    // contacts by the memory and proxy ids of the bodies before, so a scene played in a world
    // that has seen others would not simulate as the same scene loaded first.
    bool Renew();
    // One fixed step of `seconds`; the engine's frame calls it.
    void Step(float seconds);

    // A collider as the simulation holds it, for a debug drawer.
    struct ColliderView {
        const Collider2D* collider = nullptr;
        bool circle = false;
        Vec2 center;        // world position of the shape's centre
        float angle = 0.0f; // degrees, counter-clockwise
        Vec2 size;          // box: width and height; circle: the diameter twice
        bool trigger = false;
        bool dynamic = false;         // part of a dynamic body
        Vec2 velocity;                // of its body, world units per second
        float angularVelocity = 0.0f; // of its body, degrees per second
        float gravityScale = 1.0f;    // of its body
        bool awake = false;           // its body is simulated (not sleeping)
    };
    // Visits every collider in the simulation; `visit` must not add or remove colliders.
    void ForEachCollider(const std::function<void(const ColliderView&)>& visit) const;

    // Bodies in the simulation (one per Rigidbody2D, one per collider without one); for tests
    // and statistics.
    int GetBodyCount() const;

    // Wall time the fixed steps took since the world was made, for benchmarks and statistics:
    // what the physics costs beside the rest of a frame.
    struct StepTimes {
        long steps = 0;
        double step = 0.0;       // seconds in Step, its syncs included (not the trigger hooks)
        double simulation = 0.0; // seconds of those in Box2D's own step
    };
    const StepTimes& GetStepTimes() const { return m_StepTimes; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Callbacks;
    using TriggerPair = std::pair<Handle<Collider2D>, Handle<Collider2D>>;

    b2World& GetWorld() { return *m_World; }
    std::unique_ptr<b2World> NewWorld(b2Vec2 gravity) const;
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Lists a body or collider to be brought in line at the next step.
    void MarkChanged(Rigidbody2D& body);
    void MarkChanged(Collider2D& collider);
    void SyncChanged(float seconds);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    void OnTriggerBegan(Collider2D& a, Collider2D& b);
    void DeliverTriggers();
    void Notify(Handle<Collider2D> self, Handle<Collider2D> other);

    std::unique_ptr<Callbacks> m_Callbacks;
    std::unique_ptr<b2World> m_World;
    // Bit b of m_LayerMasks[a]: layers a and b meet.
    std::array<std::uint32_t, c_LayerCount> m_LayerMasks;
    std::vector<Rigidbody2D*> m_Bodies;
    std::vector<Collider2D*> m_Colliders;
    // Those that changed since the last step, and the lists a step works through.
    std::vector<Rigidbody2D*> m_ChangedBodies;
    std::vector<Collider2D*> m_ChangedColliders;
    std::vector<Rigidbody2D*> m_SyncingBodies;
    std::vector<Collider2D*> m_SyncingColliders;
    // The body whose pose is being written to its transform after the step, if any: what that
    // write tells the body's own colliders changes nothing for them.
    const Rigidbody2D* m_WritingBack = nullptr;
    std::vector<TriggerPair> m_Triggered;
    StepTimes m_StepTimes;
};

} // namespace engine
