// Each scene load starts a fresh Box2D world, so that a scene simulates the same whatever was
// simulated before it.
#include "PhysicsFixture.h"
#include "demos/PhysicsDemo.h"

#include <gtest/gtest.h>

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
TEST(SceneWorld, ABodyKeptAcrossLoadsKeepsFallingThroughTheLoad) {
    test::TestWorld world;
    world.LoadScene("first", [](engine::Scene& scene) {
        engine::GameObject& ball = test::MakeBall(scene, "Kept", {0.0f, 100.0f});
        scene.GetManager().KeepAcrossLoads(ball);
    });
    world.StepSeconds(1.0);
    engine::GameObject* kept = world.GetScenes().GetPersistentScene().GetRootObjects().front();
    const float speed = kept->GetComponent<engine::Rigidbody2D>()->GetVelocity().y;
    ASSERT_LT(speed, -9.0f);

    EXPECT_FALSE(test::Physics(world).Renew()) << "a world holding a body is kept";
    world.LoadScene("second", [](engine::Scene&) {});
    EXPECT_EQ(test::Physics(world).GetBodyCount(), 1);
    world.Step();
    EXPECT_LT(kept->GetComponent<engine::Rigidbody2D>()->GetVelocity().y, speed);
}

} // namespace
