/*
 * Covers the camera's movement between steps, its final framing, the shake and a follower that
 * copies a target's x. The step-following and final-bucket tests run the composed game scene,
 * while the shake and follower tests build tiny scenes of their own. Movement is checked by
 * advancing simulated time and reading transforms, so the expected values depend on how many
 * seconds have been stepped so far.
 */
#include "FlowWorld.h"
#include "game/feedback/CameraMove.h"
#include "game/feedback/ShakeCam.h"
#include "game/level/LevelStep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AnimCamera, ViewHeightIsFiveBelowTheMiddleOfTheStep) {
    test::TestWorld world;
    LevelStep step;
    step.m_PosYMin = -20.0f;
    step.m_PosYMax = 0.0f;
    // The middle of -20 and 0 is -10, and five below that is -15.
    EXPECT_FLOAT_EQ(AnimCamera::ViewHeight(step), -15.0f);
}

TEST(AnimCamera, StartsOnTheFirstStepAndFollowsTheStepsDown) {
    FlowWorld world(3);
    world.LoadGame();
    engine::Transform& rig = world.Rig().GetTransform();
    EXPECT_FLOAT_EQ(rig.GetPosition().y, -25.5f);
    EXPECT_FLOAT_EQ(rig.GetPosition().x, 0.0f);
    // Step 0 begins during the menu: the camera stays.
    ASSERT_TRUE(world.WaitForStepZero());
    EXPECT_FLOAT_EQ(rig.GetPosition().y, -25.5f);

    world.Game().NextStep();
    world.StepSeconds(0.5);
    // The camera holds still for the first half second after the step changes.
    EXPECT_NEAR(rig.GetPosition().y, -25.5f, 1e-3f);
    world.StepSeconds(0.5);
    // Halfway between -25.5 and -66.5 is -46. The tolerance covers about one frame of travel: 41
    // units in a second is roughly 0.68 in a sixtieth.
    EXPECT_NEAR(rig.GetPosition().y, -46.0f, 0.7f);
    world.StepSeconds(0.6);
    // At 1.6 seconds the move is over, so the exact target is expected.
    EXPECT_FLOAT_EQ(rig.GetPosition().y, -66.5f);
}

TEST(AnimCamera, FramesTheFinalBucketOnceOnly) {
    FlowWorld world(1);
    world.LoadGame();
    AnimCamera& camera = world.Rig();
    camera.LookAtFinalBucket({0.0f, -39.0f, 0.0f});
    // The second target is far away, so accepting it would clearly miss the -32 that the first one
    // leads to, seven above its -39.
    camera.LookAtFinalBucket({0.0f, -500.0f, 0.0f});
    world.StepSeconds(3.1);
    EXPECT_FLOAT_EQ(camera.GetTransform().GetPosition().y, -32.0f);
    EXPECT_TRUE(camera.m_AlreadyInfinalPosition);
}

// Puts the shaken node under a rig, so its local position is the shake offset alone and rest is
// zero. The constructor steps one frame, so the component has already run when a test starts a
// shake.
struct ShakeFixture {
    ShakeFixture() {
        world.LoadScene("s", [this](engine::Scene& scene) {
            engine::GameObject& rig = scene.CreateObject("rig");
            node = &scene.CreateObject("node", &rig.GetTransform());
            rig.AddComponent<ShakeCam>().N_Shake = *node;
        });
        world.Step();
    }
    // The largest offset from rest over `seconds`.
    float Largest(double seconds) {
        float largest = 0.0f;
        const double end = world.GetTime().GetTimeExact() + seconds;
        while (world.GetTime().GetTimeExact() < end) {
            world.Step();
            const engine::Vec3 p = node->GetTransform().GetLocalPosition();
            largest = std::max({largest, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
        }
        return largest;
    }
    test::TestWorld world;
    engine::GameObject* node = nullptr;
};

TEST(ShakeCam, ShakesAtFullStrengthThenFadesToRest) {
    ShakeFixture fixture;
    ShakeCam::shakeIt(3.0f);
    const float strong = fixture.Largest(2.0);
    EXPECT_GT(strong, 0.2f);
    EXPECT_LE(strong, 1.0f);
    // Covers roughly 2.0 to 2.9 seconds of the three-second shake, where the strength is already
    // dropping.
    const float fading = fixture.Largest(0.9);
    EXPECT_LT(fading, 0.5f);
    // Only advances time past the three-second end; the returned offset is not needed.
    fixture.Largest(0.2);
    EXPECT_EQ(fixture.node->GetTransform().GetLocalPosition(), engine::Vec3{});
    EXPECT_EQ(ShakeCam::coefShake, 0.0f);
}

TEST(ShakeCam, GameOverIsAHalfSecondShakeAtHalfStrength) {
    ShakeFixture fixture;
    ShakeCam::gameOver();
    // The strength is set by the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(ShakeCam::coefShake, 0.5f);
    EXPECT_LE(fixture.Largest(0.5), 0.5f);
    fixture.world.Step();
    EXPECT_EQ(fixture.node->GetTransform().GetLocalPosition(), engine::Vec3{});
}

TEST(ShakeCam, NoiseIsSmoothAndWithinZeroToOne) {
    float previous = ShakeCam::Noise(0.0f, 21.0f);
    for (int i = 1; i < 2000; ++i) {
        const float u = static_cast<float>(i) * 0.01f;
        const float value = ShakeCam::Noise(u, 21.0f);
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        // Neighbouring inputs are 0.01 apart, so a jump of 0.05 or more would show as a jerk
        // rather than a smooth shake.
        EXPECT_LT(std::abs(value - previous), 0.05f) << u;
        previous = value;
    }
    // The second argument has to select a different curve at the same input.
    EXPECT_NE(ShakeCam::Noise(3.3f, 0.0f), ShakeCam::Noise(3.3f, 21.0f));
}

TEST(CameraMove, KeepsToTheTargetsX) {
    test::TestWorld world;
    engine::GameObject* target = nullptr;
    engine::GameObject* follower = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        target = &scene.CreateObject("target");
        follower = &scene.CreateObject("follower");
        follower->AddComponent<CameraMove>().m_Character = *target;
    });
    // Moves the target on all three axes, so that a follower copying y or z as well would fail.
    target->GetTransform().SetPosition({3.0f, 8.0f, -2.0f});
    world.Step();
    EXPECT_EQ(follower->GetTransform().GetPosition(), (engine::Vec3{3.0f, 0.0f, 0.0f}));
}

} // namespace
