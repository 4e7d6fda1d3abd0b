// 2D triggers: who hears an overlap start, how often, and what happens when the objects
// involved are destroyed around the step.
#include "PhysicsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A trigger box 4 wide, 1 tall, centred at the origin, that hears entries into `lines`.
engine::GameObject& MakeGate(engine::Scene& scene, std::vector<std::string>& lines) {
    engine::GameObject& gate = test::MakeWall(scene, "Gate", {0.0f, 0.0f}, {4.0f, 1.0f});
    gate.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    gate.AddComponent<test::TriggerLog>(lines);
    return gate;
}

// A ball falling through the gate for many steps is heard once by each side; once it has left,
// a second fall through is heard again.
TEST(Trigger2D, EnteredOncePerOverlapStartOnBothObjects) {
    test::TestWorld world;
    std::vector<std::string> lines;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        MakeGate(scene, lines);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 3.0f});
        ball->AddComponent<test::TriggerLog>(lines);
    });

    world.StepSeconds(1.5);
    ASSERT_LT(test::PositionOf(*ball).y, -2.0f) << "the ball has fallen through the gate";
    EXPECT_THAT(lines, ElementsAre("Gate<-Ball", "Ball<-Gate"));

    lines.clear();
    ball->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
    world.StepSeconds(1.5);
    EXPECT_THAT(lines, ElementsAre("Gate<-Ball", "Ball<-Gate"));
}

// Two triggers overlapping each other count as one overlap, heard once on each side; a ball
// resting inside a trigger is not heard again while it stays.
TEST(Trigger2D, RestingAndTriggerToTriggerOverlapsAreHeardOnce) {
    test::TestWorld world;
    std::vector<std::string> lines;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        MakeGate(scene, lines).GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        engine::GameObject& sensor = test::MakeBall(scene, "Sensor", {5.0f, 0.5f});
        sensor.GetComponent<engine::CircleCollider2D>()->SetTrigger(true);
        sensor.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        sensor.GetComponent<engine::Rigidbody2D>()->SetVelocity({-4.0f, 0.0f});
        sensor.AddComponent<test::TriggerLog>(lines);
        test::MakeBall(scene, "Ball", {0.0f, 2.0f}).AddComponent<test::TriggerLog>(lines);
    });

    world.StepSeconds(3.0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Gate<-Ball"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ball<-Gate"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Gate<-Sensor"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sensor<-Gate"), 1);
}

// Every enabled behaviour of the object hears the entry; disabled ones do not.
TEST(Trigger2D, OnlyEnabledBehavioursHear) {
    test::TestWorld world;
    std::vector<std::string> heard;
    std::vector<std::string> silent;
    world.LoadScene("s", [&](engine::Scene& scene) {
        engine::GameObject& gate = MakeGate(scene, heard);
        gate.AddComponent<test::TriggerLog>(heard);
        gate.AddComponent<test::TriggerLog>(silent).SetEnabled(false);
        test::MakeBall(scene, "Ball", {0.0f, 2.0f});
    });
    world.StepSeconds(1.0);
    EXPECT_THAT(heard, ElementsAre("Gate<-Ball", "Gate<-Ball"));
    EXPECT_THAT(silent, IsEmpty());
}

// Two balls enter in the same step; the first entry heard destroys the other ball, which then
// takes no part in the rest of the batch.
TEST(Trigger2D, ObjectDestroyedByAnEarlierHookOfTheBatchIsSkipped) {
    test::TestWorld world;
    std::vector<std::string> lines;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    engine::GameObject* gate = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        gate = &MakeGate(scene, lines);
        left = &test::MakeBall(scene, "Left", {-1.0f, 2.0f});
        right = &test::MakeBall(scene, "Right", {1.0f, 2.0f});
        left->AddComponent<test::TriggerLog>(lines);
        right->AddComponent<test::TriggerLog>(lines);
    });
    std::string destroyed;
    gate->GetComponent<test::TriggerLog>()->onEnter = [&](engine::GameObject& other) {
        engine::GameObject& victim = &other == left ? *right : *left;
        if (destroyed.empty()) {
            destroyed = victim.GetName();
            engine::Destroy(victim);
        }
    };

    world.StepSeconds(1.0);
    ASSERT_FALSE(destroyed.empty());
    const std::string survivor = destroyed == "Left" ? "Right" : "Left";
    EXPECT_THAT(lines, ::testing::UnorderedElementsAre("Gate<-" + survivor, survivor + "<-Gate"));
}

// A ball destroyed before a step leaves the simulation in that step: it triggers nothing, and
// its body is gone from the world by the end of the frame.
TEST(Trigger2D, DestroyedBallLeavesTheWorldAndTriggersNothing) {
    test::TestWorld world;
    std::vector<std::string> lines;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        MakeGate(scene, lines);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 2.0f});
        ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, -30.0f});
    });
    world.Step();
    ASSERT_THAT(lines, IsEmpty()) << "the ball has not reached the gate yet";
    ASSERT_EQ(test::Physics(world).GetBodyCount(), 2);

    engine::Destroy(*ball);
    world.Step(2, 1.0 / 30.0); // four steps, the ball would be inside after the first
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_EQ(test::Physics(world).GetBodyCount(), 1);
}

// A trigger collider destroyed on its own, or disabled, no longer triggers; enabled again, it
// hears the ball that is inside it.
TEST(Trigger2D, DisabledOrDestroyedTriggerIsOutOfTheWorld) {
    test::TestWorld world;
    std::vector<std::string> lines;
    engine::GameObject* gate = nullptr;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        gate = &MakeGate(scene, lines);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.45f});
    });
    auto& trigger = *gate->GetComponent<engine::BoxCollider2D>();
    world.Step();
    ASSERT_THAT(lines, ElementsAre("Gate<-Ball"));

    lines.clear();
    trigger.SetEnabled(false);
    world.StepSeconds(0.5);
    EXPECT_THAT(lines, IsEmpty());
    trigger.SetEnabled(true);
    world.Step();
    EXPECT_THAT(lines, ElementsAre("Gate<-Ball")) << "re-enabled, the overlap starts again";

    lines.clear();
    gate->SetActive(false);
    world.Step();
    gate->SetActive(true);
    world.Step();
    EXPECT_THAT(lines, ElementsAre("Gate<-Ball")) << "reactivated, the overlap starts again";

    lines.clear();
    const int bodies = test::Physics(world).GetBodyCount();
    engine::Destroy(trigger);
    world.Step();
    EXPECT_EQ(test::Physics(world).GetBodyCount(), bodies - 1);
    ball->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    world.StepSeconds(1.0);
    EXPECT_THAT(lines, IsEmpty());
}

} // namespace
