// Each scene load starts a fresh Box2D world, so that a scene simulates the same whatever was
// simulated before it.
#include "PhysicsFixture.h"
#include "demos/PhysicsDemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int c_Balls = 200;

// Where the demo's balls are after two seconds of pouring, in creation order.
std::vector<engine::Vec2> PourDemo(test::TestWorld& world) {
    engine::Random::Seed(7);
    world.LoadScene("demo", [](engine::Scene& scene) { demos::BuildPhysicsDemo(scene, c_Balls); });
    world.StepSeconds(2.0);
    std::vector<engine::Vec2> positions;
    for (const auto& object : world.GetScene().GetObjects()) {
        if (object->CompareTag("Ball")) {
            positions.push_back(test::PositionOf(*object));
        }
    }
    return positions;
}

TEST(SceneWorld, AReloadedSceneSimulatesExactlyAsItsFirstLoad) {
    test::TestWorld world;
    const std::vector<engine::Vec2> first = PourDemo(world);
    const std::vector<engine::Vec2> again = PourDemo(world);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(c_Balls));
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(again[i].x, first[i].x) << "ball " << i;
        ASSERT_EQ(again[i].y, first[i].y) << "ball " << i;
    }
}

// A body kept across loads keeps its world: it goes on falling through the load.
TEST(SceneWorld, ABallKeptAcrossLoadsGoesOnFallingThroughTheLoad) {
    test::TestWorld world;
    EXPECT_TRUE(test::Physics(world).Renew()) << "an empty world is renewed";
    engine::GameObject* falling = nullptr;
    world.LoadScene("first", [&falling](engine::Scene& scene) {
        falling = &test::MakeBall(scene, "Falling", {0.0f, 100.0f});
        scene.GetManager().KeepAcrossLoads(*falling);
    });
    world.StepSeconds(1.0);
    const float speed = falling->GetComponent<engine::Rigidbody2D>()->GetVelocity().y;
    ASSERT_LT(speed, -9.0f);
    EXPECT_FALSE(test::Physics(world).Renew()) << "a world holding a body is kept";
    world.LoadScene("second", [](engine::Scene&) {});
    world.Step();
    EXPECT_LT(falling->GetComponent<engine::Rigidbody2D>()->GetVelocity().y, speed);
}

// A floor kept across loads (a collider without a body) still holds the next scene's balls; the
// layer switches and the triggers still work in the world.
TEST(SceneWorld, AFloorKeptAcrossLoadsHoldsTheNextScenesBalls) {
    test::TestWorld world;
    test::Physics(world).SetLayerCollision(0, 1, false);
    world.LoadScene("first", [](engine::Scene& scene) {
        scene.GetManager().KeepAcrossLoads(test::MakeFloor(scene));
    });
    world.Step();
    EXPECT_FALSE(test::Physics(world).Renew()) << "a world holding a collider is kept";
    engine::GameObject* resting = nullptr;
    engine::GameObject* through = nullptr;
    std::vector<std::string> triggered;
    world.LoadScene("second", [&](engine::Scene& scene) {
        resting = &test::MakeBall(scene, "Resting", {0.0f, 2.0f});
        through = &test::MakeBall(scene, "OtherLayer", {3.0f, 2.0f}, 0.45f, 1);
        engine::GameObject& gate = test::MakeWall(scene, "Gate", {0.0f, 1.0f}, {1.0f, 0.2f});
        gate.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        gate.AddComponent<test::TriggerLog>(triggered);
    });
    world.StepSeconds(2.0);
    EXPECT_NEAR(test::PositionOf(*resting).y, 0.45f, 0.05f) << "on the kept floor";
    EXPECT_LT(test::PositionOf(*through).y, -5.0f) << "layers 0 and 1 still do not meet";
    EXPECT_EQ(triggered, std::vector<std::string>{"Gate<-Resting"});
}

} // namespace
