/*
 * Drives shrinker bands, spinning blades, pegs and a coin, made from the obstacle templates,
 * through a stepped ball world and checks what they do to balls or to themselves. The tests build
 * their own world, set the tier or obstacle data before instantiating, and call Init on the blades
 * to size them. Time passes only through the world's step calls, so checks that depend on a first
 * frame or a grown collider come after a step or a wait. The coin test also sets the static haptic
 * state, which outlives its world.
 */
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/balls/BallsWorld.h"
#include "game/feedback/HapticManager.h"
#include "game/obstacles/Ballshrinker.h"
#include "game/obstacles/Coin.h"
#include "game/obstacles/ObstacleTemplates.h"
#include "game/obstacles/SpinningBlades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Vec3;

// The switch and the spawn scale vary independently, so a test can tell a band that sets a scale
// from one that multiplies it.
QualityConfig ShrinkerTier(bool active, float ballScale) {
    QualityConfig tier = TestTier();
    tier.IsBallShrinkerActive = active;
    tier.BallRadius = ballScale;
    return tier;
}

// Sends `ball` straight down through everything below it, and steps until it is below `y`.
void DropThrough(BallsWorld& world, Ball& ball, float y) {
    // Replaces whatever velocity the ball had, so a second drop starts again at 12 units per
    // second downwards.
    ball.m_Rigidbody->SetVelocity({0.0f, -12.0f});
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // check.
    ASSERT_TRUE(world.StepUntil([&] { return ball.GetTransform().GetPosition().y < y; }, 600));
}

TEST(Ballshrinker, SetsTheScaleOfBallsCrossingItOnlyWhereTheTierTurnsItOn) {
    const struct {
        bool active;
        float spawnScale;
        float after;
    } cases[] = {
        {false, 1.0f, 1.0f}, {true, 1.0f, 0.75f}, {true, 0.6f, 0.75f}, {false, 0.6f, 0.6f}};
    // A working band gives 0.75 whatever the ball had before: 1.0 shrinks to it and 0.6 grows to
    // it. With the tier off, both spawn scales must survive unchanged.
    for (const auto& c : cases) {
        BallsWorld world(ShrinkerTier(c.active, c.spawnScale));
        const std::string name =
            std::string(c.active ? "on" : "off") + " from " + std::to_string(c.spawnScale);
        // Two bands: the second one sets the same scale again, it does not shrink further.
        Ballshrinker* bands[2];
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& band = ObstacleTemplates::Ballshrinker().Instantiate();
            // The bands sit at y -3 and -7, so the stops at -4 and -9 below each come just after
            // one crossing.
            band.GetTransform().SetPosition({0.0f, -3.0f - 4.0f * static_cast<float>(i), 0.0f});
            bands[i] = band.GetComponent<Ballshrinker>();
        }
        Ball& ball = world.SpawnOne({5.0f, 2.0f, 0.0f});
        // The bands' collider and art are checked after this step, with the ball still above both
        // bands.
        world.Step();
        ASSERT_FLOAT_EQ(ball.GetTransform().GetLocalScale().x, c.spawnScale) << name;
        EXPECT_EQ(bands[0]->m_Collider->IsEnabled(), c.active) << name;
        EXPECT_EQ(bands[0]->m_Art->IsActiveSelf(), c.active) << name << ": art only when it works";

        DropThrough(world, ball, -4.0f);
        EXPECT_EQ(ball.GetTransform().GetLocalScale(), Vec3::One() * c.after) << name;
        DropThrough(world, ball, -9.0f);
        EXPECT_EQ(ball.GetTransform().GetLocalScale(), Vec3::One() * c.after) << name;
    }
}

TEST(Ballshrinker, MadeOverABallLeavesItAloneUntilItsFirstFrameSaysSo) {
    BallsWorld world(ShrinkerTier(false, 1.0f));
    Ball& ball = world.SpawnOne({0.0f, -3.0f, 0.0f});
    world.StepSeconds(0.35); // the ball's collider has grown in
    // The band is created right on top of a full-size ball while the tier is off, so any contact
    // before the band has switched itself off would show as a changed scale.
    ObstacleTemplates::Ballshrinker().Instantiate().GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    world.Step(3);
    EXPECT_EQ(ball.GetTransform().GetLocalScale(), Vec3::One());
}

TEST(SpinningBlades, InitScalesTheBladeBody) {
    BallsWorld world;
    SpinningBlades& blades = *ObstacleTemplates::SpinningBlades(ObstacleData{})
                                  .Instantiate()
                                  .GetComponent<SpinningBlades>();
    // The length and thickness must land on the child body's scale; the root stays at one.
    blades.Init(4.2f, 0.3f);
    EXPECT_EQ(blades.m_N1->GetTransform().GetLocalScale(), (Vec3{4.2f, 0.3f, 1.0f}));
    EXPECT_EQ(blades.GetTransform().GetLocalScale(), Vec3::One()) << "only the body";
}

// The blade's turn in degrees in (-180, 180].
float Turn(const engine::Transform& transform) {
    // Euler angles may come back as 0 to 360: 315 becomes -45, while exactly 180 stays 180.
    const float z = transform.GetEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST(SpinningBlades, TurnAtTheTunedSpeedMirroredRightOfTheCentre) {
    const struct {
        float speed;
        bool mirrored;
        float turnLeft, turnMiddle, turnRight; // after 0.5 s
    } cases[] = {{90.0f, true, 45.0f, 45.0f, -45.0f},
                 {90.0f, false, 45.0f, 45.0f, 45.0f},
                 {-120.0f, true, -60.0f, -60.0f, 60.0f}};
    // Half a second at 90 degrees per second gives 45. Mirroring flips only the blade at positive
    // x, so the one at x 0 turns like the left one.
    for (const auto& c : cases) {
        BallsWorld world;
        ObstacleData data;
        data.SpinningBladesSpeed = c.speed;
        data.SpinningBladesMirrored = c.mirrored;
        const engine::Template blade = ObstacleTemplates::SpinningBlades(data);
        engine::Transform* row[3];
        const float xs[] = {-4.6f, 0.0f, 4.6f};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& object = blade.Instantiate();
            object.GetTransform().SetPosition({xs[i], 0.0f, 0.0f});
            object.GetComponent<SpinningBlades>()->Init(4.2f, 0.3f);
            row[i] = &object.GetTransform();
        }
        world.Step();
        // Turns are measured from the angles after the first step, so a blade's starting angle
        // does not matter. The difference is not wrapped again, so added cases must keep the turn
        // small.
        const float start[] = {Turn(*row[0]), Turn(*row[1]), Turn(*row[2])};
        world.StepSeconds(0.5);
        const float expected[] = {c.turnLeft, c.turnMiddle, c.turnRight};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Turn(*row[i]) - start[i], expected[i], 0.5f)
                << "speed " << c.speed << (c.mirrored ? " mirrored" : "") << " blade " << i;
        }
    }
}

TEST(SpinningBlades, BatTheBallsTheyMeet) {
    // The still blade is the control: it shows that the ball's movement comes from the turning,
    // not from the contact itself.
    for (const bool turning : {true, false}) {
        BallsWorld world;
        ObstacleData data;
        data.SpinningBladesSpeed = turning ? 180.0f : 0.0f;
        engine::GameObject& object = ObstacleTemplates::SpinningBlades(data).Instantiate();
        object.GetComponent<SpinningBlades>()->Init(4.0f, 0.3f);
        // Resting on the right arm, which swings up counter-clockwise.
        Ball& ball = world.SpawnOne({1.5f, 0.7f, 0.0f});
        world.StepSeconds(0.5);
        const Vec3 moved = ball.GetTransform().GetPosition() - Vec3{1.5f, 0.7f, 0.0f};
        if (turning) {
            EXPECT_GT(moved.Length(), 1.0f) << "batted away";
            EXPECT_GT(moved.y, 0.0f) << "upwards, as the arm rises";
        } else {
            EXPECT_LT(moved.Length(), 0.05f) << "a still blade leaves it be";
        }
    }
}

TEST(PatchinkoPole, DeflectsAFallingBallToTheSideItHitsOn) {
    for (const float side : {1.0f, -1.0f}) {
        BallsWorld world;
        engine::GameObject& pole = ObstacleTemplates::PatchinkoPole().Instantiate();
        pole.GetTransform().SetLocalScale({0.3f, 0.3f, 0.6f});
        // Starting 0.2 off the peg's centre decides the side on which the ball glances off.
        Ball& ball = world.SpawnOne({0.2f * side, 3.0f, 0.0f});
        world.StepSeconds(0.35); // the collider grows in first
        DropThrough(world, ball, -2.0f);
        // Multiplying by the side lets one check serve both directions: a left-hand ball at x -0.5
        // gives 0.5. The limit is twice the starting offset, so falling straight past would fail.
        EXPECT_GT(ball.GetTransform().GetPosition().x * side, 0.4f) << side;
        EXPECT_EQ(pole.GetTransform().GetPosition(), Vec3{}) << "a peg does not move";
    }
}

TEST(Coin, GrabbedPlaysItsEffectPulsesAndGoes) {
    BallsWorld world;
    HapticManager::canVibrate = true;
    HapticManager::m_HapticFrequency = 0.6f;
    // Waiting 0.7 seconds outlasts the 0.6 interval set above, so with the last pulse put at 0 the
    // grab is free to pulse.
    world.StepSeconds(0.7);
    HapticManager::m_LastHaptic = 0.0f;
    engine::GameObject& object = ObstacleTemplates::Coin().Instantiate();
    object.GetTransform().SetPosition({2.0f, -3.0f, 0.0f});
    // The coin is tilted so that the effect's zero angle below proves it does not inherit the
    // coin's rotation.
    object.GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    // The handle can be tested after the coin is destroyed, when the plain reference must no
    // longer be used.
    engine::Handle<engine::GameObject> coin = &object;
    world.Step();
    object.GetComponent<Coin>()->Grabbed();

    EXPECT_EQ(world.GetHaptics().GetTypes(),
              std::vector<services::HapticTypes>{services::HapticTypes::LightImpact});
    engine::Handle<engine::GameObject> fx;
    // The effect is looked up before any further step, so Grabbed itself must have created it.
    for (const auto& candidate : world.GetScene().GetObjects()) {
        if (candidate->GetName() == "FxCoin") {
            fx = candidate.get();
        }
    }
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->GetTransform().GetPosition(), (Vec3{2.0f, -3.0f, 0.0f}));
    EXPECT_EQ(fx->GetTransform().GetEulerAngles().z, 0.0f) << "no rotation";
    world.Step();
    EXPECT_FALSE(coin);
    world.StepSeconds(0.5);
    EXPECT_FALSE(fx) << "the effect plays once";
    // The flag is static, so it is switched off for the tests that run later in the same process.
    HapticManager::canVibrate = false;
}

} // namespace
