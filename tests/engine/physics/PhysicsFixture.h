#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

// Writes "self<-other" (object names) for each trigger entry it hears, 2D or 3D, and can act
// on it.
class TriggerLog : public engine::Behaviour {
public:
    explicit TriggerLog(std::vector<std::string>& lines)
        : m_Lines(lines) {}

    std::function<void(engine::GameObject& other)> onEnter;

protected:
    void OnTriggerEntered2D(engine::Collider2D& other) override { Note(other.GetGameObject()); }
    void OnTriggerEntered3D(engine::Collider3D& other) override { Note(other.GetGameObject()); }

private:
    void Note(engine::GameObject& other) {
        m_Lines.push_back(GetGameObject().GetName() + "<-" + other.GetName());
        if (onEnter) {
            onEnter(other);
        }
    }

    std::vector<std::string>& m_Lines;
};

// Runs test code at the start of each frame's updates.
class Hook : public engine::Behaviour {
public:
    std::function<void()> update;

protected:
    void OnUpdate() override {
        if (update) {
            update();
        }
    }
};

inline engine::Physics2D& Physics(TestWorld& world) {
    return world.GetEngine().GetPhysics2D();
}

inline engine::Vec2 PositionOf(const engine::GameObject& object) {
    const engine::Vec3 position = object.GetTransform().GetPosition();
    return {position.x, position.y};
}

// A dynamic ball (radius in object units) on `layer`.
inline engine::GameObject& MakeBall(engine::Scene& scene, const std::string& name,
                                    engine::Vec2 position, float radius = 0.45f, int layer = 0) {
    engine::GameObject& ball = scene.CreateObject(name);
    ball.SetLayer(layer);
    ball.GetTransform().SetPosition({position.x, position.y, 0.0f});
    ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>(radius);
    return ball;
}

// A static box without a rigidbody, turned by `degrees`.
inline engine::GameObject& MakeWall(engine::Scene& scene, const std::string& name,
                                    engine::Vec2 center, engine::Vec2 size, float degrees = 0.0f) {
    engine::GameObject& wall = scene.CreateObject(name);
    wall.GetTransform().SetPosition({center.x, center.y, 0.0f});
    wall.GetTransform().SetEulerAngles({0.0f, 0.0f, degrees});
    wall.AddComponent<engine::BoxCollider2D>(size);
    return wall;
}

// The floor most tests drop things on: its top at y = 0.
inline engine::GameObject& MakeFloor(engine::Scene& scene) {
    return MakeWall(scene, "Floor", {0.0f, -0.5f}, {40.0f, 1.0f});
}

} // namespace test
