// The physics demo scene: 600 balls poured through the funnel settle in the bucket.
#include "demos/PhysicsDemo.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds the demo scene, runs it for ten seconds, then judges each object tagged Ball by position
// and speed against the bucket's bounds. The bucket is asked for with the scene's own ball count.
// A ball still above the rim counts as neither resting nor lost.
TEST(PhysicsDemo, BallsPourIntoTheBucketAndRestThere) {
    constexpr int c_Balls = 600;
    constexpr float c_Radius = 0.45f;
    test::TestWorld world;
    world.LoadScene("demo", [](engine::Scene& scene) { demos::BuildPhysicsDemo(scene, c_Balls); });
    world.StepSeconds(10.0);

    const demos::PhysicsDemoBucket bucket = demos::GetPhysicsDemoBucket(c_Balls);
    int balls = 0;
    int resting = 0;
    int throughAWall = 0;
    for (const auto& object : world.GetScene().GetObjects()) {
        if (!object->CompareTag("Ball")) {
            continue;
        }
        ++balls;
        const engine::Vec2 at = test::PositionOf(*object);
        const float speed = object->GetComponent<engine::Rigidbody2D>()->GetVelocity().Length();
        // A ball against a wall has its centre one radius inside it; the 0.05 allows for slight
        // sinking in.
        const bool inside = at.x > bucket.left + c_Radius - 0.05f &&
                            at.x < bucket.right - c_Radius + 0.05f &&
                            at.y > bucket.floor + c_Radius - 0.05f && at.y < bucket.top;
        if (inside && speed < 0.5f) {
            ++resting;
        }
        // Below the floor, or level with the bucket but outside it.
        if (at.y < bucket.floor ||
            (at.y < bucket.top && (at.x < bucket.left || at.x > bucket.right))) {
            ++throughAWall;
        }
    }
    EXPECT_EQ(balls, c_Balls);
    // In whole numbers this is 588, so up to 12 balls may still be moving or above the rim.
    EXPECT_GE(resting, c_Balls * 98 / 100);
    EXPECT_EQ(throughAWall, 0);
}

} // namespace
