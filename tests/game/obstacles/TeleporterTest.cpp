// The teleporter pair: a ball that enters one end comes out of the other at the mirrored
// place, each end allows a limited number of entries, and a ball coming out inside the partner
// uses one of its entries without being sent back.
#include "GatesWorld.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

// The ball's offset from A's centre is scaled by the ratio of the widths, 2 / 4. At x = -1 it is 2
// right of A, so it comes out 1 right of B, at 7; at A's left edge, -5, it comes out at B's left
// edge, 5.
TEST(Teleporter, SendsTheBallToTheMirroredPlaceOfItsPartner) {
    // A at (-3, 0), 4 wide; B at (6, -10), 2 wide and 3 high. The height draw 0 puts the ball
    // 0.5 below B's centre.
    const struct {
        float x;
        float exitX;
    } cases[] = {{-1.0f, 7.0f}, {-3.0f, 6.0f}, {-5.0f, 5.0f}, {-2.0f, 6.5f}};
    for (const auto& c : cases) {
        GatesWorld world;
        // These two are static and outlive the world, so each case sets them afresh and puts them
        // back at the end.
        HapticManager::canVibrate = true;
        HapticManager::m_LastHaptic = -10.0f;
        auto [a, b] = world.PlaceTeleporters({-3, 0, 0}, {4, 2}, {6, -10, 0}, {2, 3});
        Ball& ball = world.BallAt({c.x, 50, 0});
        // Scripted ahead of the activation so that the exit height is fixed whichever later step
        // draws it.
        engine::Random::Script({0.0f});
        ball.GetTransform().SetPosition({c.x, 0.0f, 0.0f});
        a->ActivateObstacle(ball);
        EXPECT_EQ(world.GetHaptics().GetCalls().size(), 1u);
        world.StepSeconds(0.35);
        EXPECT_NEAR(ball.GetTransform().GetPosition().x, c.exitX, 1e-4f) << c.x;
        EXPECT_NEAR(ball.GetTransform().GetPosition().y, -10.5f, 1e-4f) << c.x;
        HapticManager::canVibrate = false;
        HapticManager::m_LastHaptic = 0.0f;
    }
}

// With a width of 0 there is no ratio to scale by: the ball is 1 right of A's centre, yet it must
// come out at B's centre, x = 6.
TEST(Teleporter, OneWithoutAWidthSendsBallsToThePartnersCentre) {
    GatesWorld world;
    auto [a, b] = world.PlaceTeleporters({0, 0, 0}, {0, 0}, {6, -10, 0}, {2, 3});
    Ball& ball = world.BallAt({1.0f, 50.0f, 0.0f});
    ball.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    a->ActivateObstacle(ball);
    world.StepSeconds(0.35);
    EXPECT_NEAR(ball.GetTransform().GetPosition().x, 6.0f, 1e-4f);
}

TEST(Teleporter, ItsTriggerAndArtTakeTheSizeGivenToInit) {
    GatesWorld world;
    auto [a, b] = world.PlaceTeleporters({0, 0, 0}, {4, 2}, {6, -10, 0}, {2, 3});
    EXPECT_EQ(a->m_Size, (engine::Vec2{4, 2}));
    EXPECT_EQ(b->m_TeleporterLinked.Get(), a);
    EXPECT_EQ(a->m_TeleporterLinked.Get(), b);
    EXPECT_EQ(a->Size(), (engine::Vec2{1, 1})) << "the base is not initialised";
    EXPECT_EQ(a->m_spriteBackground->GetSize(), (engine::Vec2{3.2f, 1.7f}));
    EXPECT_EQ(a->m_maxAmountBall, ObstacleData{}.TeleporterMaxAmountBall);
    world.Step();
    // The checks inside the callback run only if B's collider is visited; without this flag the
    // test would pass when it is not there at all.
    bool found = false;
    world.GetEngine().GetPhysics2D().ForEachCollider(
        [&](const engine::Physics2D::ColliderView& view) {
            if (view.collider == b->m_Collider.Get()) {
                found = true;
                EXPECT_TRUE(view.trigger);
                EXPECT_NEAR(view.size.x, 2.0f, 1e-4f);
                EXPECT_NEAR(view.size.y, 3.0f, 1e-4f);
                EXPECT_NEAR(view.center.x, 6.0f, 1e-4f);
                EXPECT_NEAR(view.center.y, -10.0f, 1e-4f);
            }
        });
    EXPECT_TRUE(found);
}

// m_maxAmountBall counts down the entries left. With 1, the first ball goes through and leaves 0;
// the second stays at A's height, unmarked, and the count must not drop below 0.
TEST(Teleporter, AllowsAsManyEntriesAsItsAllowance) {
    GatesWorld world;
    auto [a, b] = world.PlaceTeleporters({0, 0, 0}, {4, 2}, {0, -20, 0}, {4, 2});
    a->m_maxAmountBall = 1;
    Ball& first = world.BallAt({0.5f, 0.0f, 0.0f}); // through A's trigger
    world.StepSeconds(0.4);
    EXPECT_LT(first.GetTransform().GetPosition().y, -15.0f);
    EXPECT_EQ(a->m_maxAmountBall, 0);

    Ball& second = world.BallAt({-0.5f, 0.0f, 0.0f});
    world.StepSeconds(0.4);
    EXPECT_NEAR(second.GetTransform().GetPosition().y, 0.0f, 1e-4f) << "A is closed";
    EXPECT_FALSE(second.m_IsAlreadyTeleported);
    EXPECT_EQ(a->m_maxAmountBall, 0);
}

// The ball enters A at its centre, so it leaves at B's centre, x = 3; being sent back would put it
// near x = 0. B reaches from -13 to -11, so a height under -11 is below its top edge.
TEST(Teleporter, ABallComingOutInsideThePartnerUsesOneOfItsEntries) {
    GatesWorld world;
    auto [a, b] = world.PlaceTeleporters({0, 0, 0}, {4, 2}, {3, -12, 0}, {4, 2});
    // Read from B but used for both ends, which start with the same allowance.
    const int allowance = b->m_maxAmountBall;
    Ball& ball = world.BallAt({0.0f, 0.0f, 0.0f});
    world.StepSeconds(0.6);
    const engine::Vec3 at = ball.GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 3.0f, 1e-3f) << "out of B, and not sent back";
    EXPECT_LT(at.y, -11.0f);
    EXPECT_EQ(a->m_maxAmountBall, allowance - 1);
    EXPECT_EQ(b->m_maxAmountBall, allowance - 1);
}

} // namespace
