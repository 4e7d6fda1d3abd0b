// The bumper: the arc whose apex is the goal, the limited throws, the dip of its visual, and a
// real throw under the world's gravity.
#include "GatesWorld.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The launch speed comes from the height h between ball and goal: the time is sqrt(2h/|g|), the
// vertical speed is |g| times that time, and x and z cover their distance evenly within it. In the
// third row h is 2.5 and g is -20, so the time is sqrt(5/20) = 0.5, the rise starts at 10, and the
// offsets of -4 and 2 need -8 and 4.
TEST(Bumper, LaunchesOnTheArcWhoseApexIsTheGoal) {
    const struct {
        float g;
        engine::Vec3 ball;
        engine::Vec3 goal;
        engine::Vec3 velocity;
        float time;
    } cases[] = {
        {-9.81f, {0, 0, 0}, {3, 4.905f, 0}, {3, 9.81f, 0}, 1.0f},
        {-9.81f, {2, -1, 0}, {2, 3.905f, 0}, {0, 9.81f, 0}, 1.0f}, // straight up
        {-20.0f, {1, 0, 1}, {-3, 2.5f, 3}, {-8, 10, 4}, 0.5f},
        {-9.81f, {0, 0, 0}, {1, 1.22625f, 0}, {2, 4.905f, 0}, 0.5f},
    };
    for (const auto& c : cases) {
        GatesWorld world;
        world.GetEngine().GetPhysics2D().SetGravity({0.0f, c.g});
        Bumper& bumper = world.PlaceBumper({0, 0, 0}, {4, 1}, {5, 5}, {0, 0});
        const Bumper::LaunchData launch = bumper.CalculateLaunchData(c.goal, c.ball);
        EXPECT_NEAR(launch.timeToTarget, c.time, 1e-5f) << c.g;
        EXPECT_NEAR(launch.initialVelocity.x, c.velocity.x, 1e-4f) << c.g;
        EXPECT_NEAR(launch.initialVelocity.y, c.velocity.y, 1e-4f) << c.g;
        EXPECT_NEAR(launch.initialVelocity.z, c.velocity.z, 1e-4f) << c.g;
    }
}

// Zero gravity would divide by zero, a goal below the ball would take the root of a negative
// number, and a level goal gives a time of zero to divide the distance by. Each must yield a zero
// velocity and a zero time, since an infinity or NaN would go straight into the rigidbody.
TEST(Bumper, GivesAFiniteLaunchWhereNoArcReachesTheGoal) {
    GatesWorld world; // gravity off
    Bumper& bumper = world.PlaceBumper({0, 0, 0}, {4, 1}, {5, 5}, {0, 0});
    const Bumper::LaunchData flat = bumper.CalculateLaunchData({3, 4, 0}, {0, 0, 0});
    world.GetEngine().GetPhysics2D().SetGravity({0.0f, -9.81f});
    const Bumper::LaunchData below = bumper.CalculateLaunchData({3, -4, 0}, {0, 0, 0});
    const Bumper::LaunchData level = bumper.CalculateLaunchData({3, 0, 0}, {0, 0, 0});
    for (const Bumper::LaunchData& launch : {flat, below, level}) {
        EXPECT_EQ(launch.initialVelocity, (engine::Vec3{0, 0, 0}));
        EXPECT_EQ(launch.timeToTarget, 0.0f);
    }
}

TEST(Bumper, ThrowsEachBallOnceWhileThrowsAreLeft) {
    GatesWorld world;
    world.GetEngine().GetPhysics2D().SetGravity({0.0f, -9.81f});
    HapticManager::canVibrate = true;
    // The haptic state is static and outlives the world, so the last haptic is set far in the past
    // to let this one through, and both values are put back further down for the tests that
    // follow.
    HapticManager::m_LastHaptic = -10.0f;
    Bumper& bumper = world.PlaceBumper({0, 0, 0}, {4, 1.5f}, {2, 6}, {0, 3});
    bumper.m_NbrHitted = 2;
    // Each ball is handed to the bumper before any physics step could.
    Ball& first = world.BallAt({0, 0, 0});
    // With no gravity and no starting speed, whatever velocity the ball has afterwards comes from
    // the throw alone.
    first.m_Rigidbody->SetGravityScale(0.0f);
    first.m_Rigidbody->SetVelocity({0, 0});
    // The goal: x drawn first in [0, 3], then y in [2, 6].
    engine::Random::Script({2.5f, 2.8f});
    const engine::Vec3 from = first.GetTransform().GetPosition();
    bumper.ActivateObstacle(first);
    // The goal takes the ball's own z, so the arc stays in the plane. The same function gets the
    // same inputs as the throw, which is why the velocities can be compared exactly.
    const Bumper::LaunchData expected = bumper.CalculateLaunchData({2.5f, 2.8f, from.z}, from);
    EXPECT_EQ(first.m_Rigidbody->GetVelocity(),
              (engine::Vec2{expected.initialVelocity.x, expected.initialVelocity.y}));
    EXPECT_FALSE(first.m_Collider->IsEnabled()) << "it flies through everything";
    EXPECT_EQ(bumper.m_NbrHitted, 1);
    EXPECT_TRUE(engine::tween::IsTweening(bumper.m_N1->GetTransform())) << "the dip";
    EXPECT_EQ(world.GetHaptics().GetCalls().size(), 1u);
    HapticManager::canVibrate = false;
    HapticManager::m_LastHaptic = 0.0f;

    // Stopping the ball makes a second throw visible: the velocity must stay zero and the
    // remaining count must stay at 1.
    first.m_Rigidbody->SetVelocity({0, 0});
    bumper.ActivateObstacle(first);
    EXPECT_EQ(first.m_Rigidbody->GetVelocity(), (engine::Vec2{0, 0})) << "once per ball";
    EXPECT_EQ(bumper.m_NbrHitted, 1);

    Ball& second = world.BallAt({0, 0.2f, 0});
    bumper.ActivateObstacle(second);
    EXPECT_EQ(bumper.m_NbrHitted, 0);
    Ball& third = world.BallAt({0, 0.4f, 0});
    third.m_Rigidbody->SetGravityScale(0.0f);
    third.m_Rigidbody->SetVelocity({0, 0});
    bumper.ActivateObstacle(third);
    EXPECT_EQ(third.m_Rigidbody->GetVelocity(), (engine::Vec2{0, 0})) << "spent: it passes";
    EXPECT_TRUE(third.m_Collider->IsEnabled());
    const auto& hits = third.ObstacleHitList();
    EXPECT_NE(std::find(hits.begin(), hits.end(), engine::Handle<Obstacle>(bumper)), hits.end())
        << "a spent bumper still records the ball";
}

TEST(Bumper, AThrownBallPeaksAtTheGoalUnderTheWorldsGravity) {
    GatesWorld world;
    world.GetEngine().GetPhysics2D().SetGravity({0.0f, -9.81f});
    Bumper& bumper = world.PlaceBumper({0, 0, 0}, {4, 1.5f}, {6, 6}, {-2, -2});
    Ball& ball = world.BallAt({0.5f, 0.3f, 0});
    ball.m_Rigidbody->SetVelocity({0, 0});
    world.Step(); // enters the trigger and is thrown
    // Exactly one throw must be used up by this step; otherwise the flight measured below would
    // not be a single arc.
    ASSERT_EQ(bumper.m_NbrHitted, ObstacleData{}.BumperNbrHitted - 1);

    engine::Vec3 apex = ball.GetTransform().GetPosition();
    // A value no flight reaches marks "not seen yet", so only the first frame with the collider
    // enabled is recorded and later frames can't overwrite it.
    float colliderBackAt = -100.0f;
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        const engine::Vec3 at = ball.GetTransform().GetPosition();
        if (at.y > apex.y) {
            apex = at;
        }
        if (colliderBackAt < -99.0f && ball.m_Collider->IsEnabled()) {
            colliderBackAt = at.y;
        }
    }
    // The apex is sampled once per step and integrated in steps, so it is compared with a
    // tolerance instead of exactly.
    EXPECT_NEAR(apex.y, 6.0f, 0.15f);
    EXPECT_NEAR(apex.x, -2.0f, 0.15f);
    EXPECT_NEAR(colliderBackAt, 6.0f, 0.2f) << "the collider comes back at the apex";
}

// The dip goes 0.25 below the rest height of -3. A restart that took the current, lowered position
// as its new rest would sink the visual a little further with each overlapping throw, so the test
// interrupts the dip twice and then lets it finish.
TEST(Bumper, ItsVisualDipsAndComesBack) {
    GatesWorld world;
    Bumper& bumper = world.PlaceBumper({1, -3, 0}, {4, 1.5f}, {2, 3}, {0, 1});
    engine::Transform& visual = bumper.m_N1->GetTransform();
    ASSERT_EQ(visual.GetPosition(), (engine::Vec3{1, -3, 0})) << "rests on the bumper";
    bumper.AnimHitted();
    world.StepSeconds(0.05);
    EXPECT_NEAR(visual.GetPosition().y, -3.25f, 0.02f);
    bumper.AnimHitted(); // a second throw in the middle of the dip
    world.StepSeconds(0.025);
    bumper.AnimHitted();
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(visual.GetPosition().y, -3.0f) << "back where it was, not lower";
    EXPECT_FLOAT_EQ(visual.GetPosition().x, 1.0f);
}

TEST(Bumper, InitSizesItWithoutLevelData) {
    GatesWorld world;
    // The draw is scripted before the bumper is placed because placing it consumes the draw: 0.25
    // is the point on the gradient where its colour is read.
    engine::Random::Script({0.25f});
    Bumper& bumper = world.PlaceBumper({0, 0, 0}, {5, 1.2f}, {2, 3}, {-4, 4});
    EXPECT_EQ(bumper.Size(), (engine::Vec2{5, 1.2f}));
    EXPECT_EQ(bumper.m_currentLevelData, nullptr);
    EXPECT_EQ(bumper.m_HauteurGoalMinMax, (engine::Vec2{2, 3}));
    EXPECT_EQ(bumper.m_PosXGoalMinMax, (engine::Vec2{-4, 4}));
    EXPECT_EQ(bumper.m_spriteBackground->GetColor(),
              world.m_Obstacles.BumperGradient.Evaluate(0.25f));
    EXPECT_TRUE(bumper.m_Collider->IsTrigger());
}

} // namespace
