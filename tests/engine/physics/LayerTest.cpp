// The layer matrix: which colliders meet, and how switches and layer changes reach bodies that
// already exist.
#include "PhysicsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using ::testing::IsEmpty;

// Checks the collision matrix first as a plain table, then through balls that move or rest. An
// entry is one switch for an unordered pair of layers. Later tests flip a switch or an object's
// layer between steps, which shows the change reaching bodies created earlier. Results are read
// from the balls' x order, their gap or their height; only the trigger test reads a log. Pointers
// filled in during LoadScene are used after it returns.
TEST(Layers, EveryPairMeetsUntilSwitchedOffBothWays) {
    test::TestWorld world;
    engine::Physics2D& physics = test::Physics(world);
    EXPECT_TRUE(physics.GetLayerCollision(9, 13));
    physics.SetLayerCollision(9, 13, false);
    EXPECT_FALSE(physics.GetLayerCollision(9, 13));
    EXPECT_FALSE(physics.GetLayerCollision(13, 9));
    EXPECT_TRUE(physics.GetLayerCollision(9, 9));
    EXPECT_TRUE(physics.GetLayerCollision(13, 14));
    EXPECT_TRUE(physics.GetLayerCollision(0, 31));
    // A layer can also be switched off against itself, and that must leave its pairs with other
    // layers alone.
    physics.SetLayerCollision(31, 31, false);
    EXPECT_FALSE(physics.GetLayerCollision(31, 31));
    EXPECT_TRUE(physics.GetLayerCollision(30, 31));
}

// Two balls on layers `layerA` and `layerB` roll at each other without gravity; `beforeMeeting`
// runs a few frames in, while they are still apart. Answers whether they passed through each
// other.
struct HeadOn {
    const char* name;
    int layerA;
    int layerB;
    std::function<void(engine::Physics2D&, engine::GameObject& a, engine::GameObject& b)>
        beforeMeeting;
    bool passThrough;
};

void PrintTo(const HeadOn& tested, std::ostream* out) {
    *out << tested.name;
}

class LayersHeadOn : public ::testing::TestWithParam<HeadOn> {};

TEST_P(LayersHeadOn, BallsMeetAsTheMatrixSays) {
    const HeadOn& c = GetParam();
    test::TestWorld world;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        a = &test::MakeBall(scene, "A", {-3.0f, 0.0f}, 0.45f, c.layerA);
        b = &test::MakeBall(scene, "B", {3.0f, 0.0f}, 0.45f, c.layerB);
    });
    test::Physics(world).SetGravity({0.0f, 0.0f});
    // Set for each case, so 9 and 13 start out separated while the other pairs still meet; a
    // case's hook then works against this state.
    test::Physics(world).SetLayerCollision(9, 13, false);
    a->GetComponent<engine::Rigidbody2D>()->SetVelocity({5.0f, 0.0f});
    b->GetComponent<engine::Rigidbody2D>()->SetVelocity({-5.0f, 0.0f});

    world.Step(5);
    if (c.beforeMeeting) {
        c.beforeMeeting(test::Physics(world), *a, *b);
    }
    // The balls start 6 apart and close at 10 units per second, so they would touch at a gap of
    // 0.9 after 0.51 seconds and swap sides after 0.6. This wait is well past both, so A to the
    // right of B means they went through, while a collision keeps A on the left.
    world.StepSeconds(1.5);
    const bool passed = test::PositionOf(*a).x > test::PositionOf(*b).x;
    EXPECT_EQ(passed, c.passThrough);
}

// SwitchedBackOn names the pair as 13, 9 although it was switched off as 9, 13, so it also relies
// on the order not mattering. The two Moved cases leave the matrix alone and change only B's
// layer: 13 to 14 makes it meet 9, 14 to 13 stops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayersHeadOn,
    ::testing::Values(HeadOn{"SameLayer", 9, 9, nullptr, false},
                      HeadOn{"PairSwitchedOff", 9, 13, nullptr, true},
                      HeadOn{"OtherPairsUnaffected", 13, 14, nullptr, false},
                      HeadOn{"SwitchedBackOn", 9, 13,
                             [](engine::Physics2D& physics, engine::GameObject&,
                                engine::GameObject&) { physics.SetLayerCollision(13, 9, true); },
                             false},
                      HeadOn{"SwitchedOffWhileApproaching", 14, 15,
                             [](engine::Physics2D& physics, engine::GameObject&,
                                engine::GameObject&) { physics.SetLayerCollision(14, 15, false); },
                             true},
                      HeadOn{"MovedToAMeetingLayer", 9, 13,
                             [](engine::Physics2D&, engine::GameObject&, engine::GameObject& b) {
                                 b.SetLayer(14);
                             },
                             false},
                      HeadOn{"MovedToASeparatedLayer", 9, 14,
                             [](engine::Physics2D&, engine::GameObject&, engine::GameObject& b) {
                                 b.SetLayer(13);
                             },
                             true}),
    [](const ::testing::TestParamInfo<HeadOn>& tested) { return std::string(tested.param.name); });

// Switched on while the balls are already inside each other, they are pushed apart at once
// instead of finishing their pass.
TEST(Layers, SwitchOnWhileOverlappingSeparatesAtOnce) {
    test::TestWorld world;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        a = &test::MakeBall(scene, "A", {-1.0f, 0.0f}, 0.45f, 9);
        b = &test::MakeBall(scene, "B", {1.0f, 0.0f}, 0.45f, 13);
    });
    test::Physics(world).SetGravity({0.0f, 0.0f});
    test::Physics(world).SetLayerCollision(9, 13, false);
    a->GetComponent<engine::Rigidbody2D>()->SetVelocity({3.0f, 0.0f});
    b->GetComponent<engine::Rigidbody2D>()->SetVelocity({-3.0f, 0.0f});
    world.Step(12); // 0.6 units apart, overlapping by 0.3
    const float gap = test::PositionOf(*b).x - test::PositionOf(*a).x;
    // The switch tells something only while the balls overlap and A is still left of B: a gap
    // above 0 and under 0.9, twice the radius.
    ASSERT_GT(gap, 0.0f);
    ASSERT_LT(gap, 0.9f);

    test::Physics(world).SetLayerCollision(9, 13, true);
    world.Step(10);
    EXPECT_GT(test::PositionOf(*b).x - test::PositionOf(*a).x, gap);
    world.StepSeconds(1.0);
    EXPECT_LT(test::PositionOf(*a).x, test::PositionOf(*b).x);
}

// A ball resting (and asleep) on the floor falls through it once their layers stop meeting,
// and a resting pair that starts meeting again is pushed apart.
TEST(Layers, SwitchReachesRestingBodies) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.45f}, 0.45f, 13);
    });
    world.StepSeconds(2.0);
    ASSERT_TRUE(ball->GetComponent<engine::Rigidbody2D>()->IsSleeping());

    test::Physics(world).SetLayerCollision(13, 0, false);
    world.StepSeconds(0.5);
    // The centre must drop from 0.45 to below the middle of the floor, which spans y from -1 to 0;
    // a ball that stayed asleep would still be at 0.45.
    EXPECT_LT(test::PositionOf(*ball).y, -0.5f);
}

TEST(Layers, OverlappingRestingPairIsPushedApartWhenSwitchedOn) {
    test::TestWorld world;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        a = &test::MakeBall(scene, "A", {0.0f, 0.45f}, 0.45f, 9);
        // Centres 0.3 apart with radii of 0.45 overlap by 0.6. The pair is switched off before the
        // first step, so nothing separates them while they settle.
        b = &test::MakeBall(scene, "B", {0.3f, 0.45f}, 0.45f, 13);
    });
    test::Physics(world).SetLayerCollision(9, 13, false);
    world.StepSeconds(2.0);
    ASSERT_TRUE(b->GetComponent<engine::Rigidbody2D>()->IsSleeping());

    test::Physics(world).SetLayerCollision(9, 13, true);
    world.StepSeconds(1.0);
    EXPECT_GT(test::PositionOf(*b).x - test::PositionOf(*a).x, 0.85f);
}

// Triggers follow the matrix too.
TEST(Layers, TriggersIgnoreLayersThatDoNotMeet) {
    test::TestWorld world;
    std::vector<std::string> lines;
    world.LoadScene("s", [&](engine::Scene& scene) {
        engine::GameObject& gate = test::MakeWall(scene, "Gate", {0.0f, 0.0f}, {4.0f, 1.0f});
        gate.SetLayer(5);
        gate.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        gate.AddComponent<test::TriggerLog>(lines);
        // Starts above the gate, whose top is at y = 0.5, and falls into it, so with the pair left
        // on the log would have entries.
        test::MakeBall(scene, "Ball", {0.0f, 2.0f}, 0.45f, 13);
    });
    test::Physics(world).SetLayerCollision(5, 13, false);
    world.StepSeconds(1.5);
    EXPECT_THAT(lines, IsEmpty());
}

} // namespace
