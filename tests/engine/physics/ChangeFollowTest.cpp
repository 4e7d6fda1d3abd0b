// The step brings in line only the bodies and colliders that heard of a change: every kind of
// change must reach the simulation, the ones made from above (a parent, a body's own pose
// written back) included.
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Each case lets a ball fall asleep on a ledge, applies one change that takes away its support,
// and checks that the ball then falls, which can only happen if the change reached the simulation
// and woke it. The changes act on the ledge, on its collider or on its parent. Two further tests
// cover the opposite result, where a change undone before the step must not wake the ball, and
// colliders that hang under a moving body and have to keep up with it.
struct LedgeChange {
    const char* name;
    // Runs once, after the ball is asleep. It gets both objects so that a case can leave the ledge
    // alone and act only through its parent.
    std::function<void(engine::GameObject& ledge, engine::GameObject& holder)> apply;
};

// GoogleTest finds this by argument-dependent lookup. The suite passes no name generator, so the
// tests are numbered and this name is what identifies a failing case.
void PrintTo(const LedgeChange& tested, std::ostream* out) {
    *out << tested.name;
}

class LedgeChanged : public ::testing::TestWithParam<LedgeChange> {};

// A ball sleeps on a ledge held by a parent; each change takes the ledge from under it.
TEST_P(LedgeChanged, ReachesTheSimulation) {
    test::TestWorld world;
    engine::GameObject* holder = nullptr;
    engine::GameObject* ledge = nullptr;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        holder = &scene.CreateObject("Holder");
        ledge = &scene.CreateObject("Ledge", &holder->GetTransform());
        ledge->AddComponent<engine::BoxCollider2D>(engine::Vec2{2.0f, 0.3f});
        // Off centre on purpose: the ledge spans x from -1 to 1, so 0.7 is still supported, yet
        // the ball is clear of the ledge once that shrinks around its middle.
        ball = &test::MakeBall(scene, "Ball", {0.7f, 2.0f});
    });
    // Matters only to the case that moves the ledge to layer 5; no object is on that layer before
    // then.
    test::Physics(world).SetLayerCollision(0, 5, false);
    world.StepSeconds(2.0);
    // Half the ledge's height plus the ball's radius: 0.15 + 0.45 = 0.6.
    ASSERT_NEAR(test::PositionOf(*ball).y, 0.6f, 0.02f);
    // A ball still awake would fall even if the change failed to wake it, so the test stops here
    // unless it sleeps.
    ASSERT_TRUE(ball->GetComponent<engine::Rigidbody2D>()->IsSleeping());

    GetParam().apply(*ledge, *holder);
    world.StepSeconds(1.0);
    // Only the ball is read from here on, since some cases have destroyed the ledge or its parent.
    EXPECT_LT(test::PositionOf(*ball).y, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LedgeChanged,
    ::testing::Values(
        LedgeChange{"Moved",
                    [](engine::GameObject& ledge, engine::GameObject&) {
                        ledge.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
                    }},
        LedgeChange{"ParentMoved",
                    [](engine::GameObject&, engine::GameObject& holder) {
                        holder.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
                    }},
        LedgeChange{"ReparentedUnderAMovedObject",
                    [](engine::GameObject& ledge, engine::GameObject& holder) {
                        engine::GameObject& other =
                            engine::GameObject::Create("Other", holder.GetTransform().GetParent());
                        other.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
                        // With false the ledge keeps its local pose, so its world x jumps from 0
                        // to 5. Keeping the world pose would leave it under the ball.
                        ledge.GetTransform().SetParent(&other.GetTransform(), false);
                    }},
        LedgeChange{"OnALayerTheBallDoesNotMeet",
                    [](engine::GameObject& ledge, engine::GameObject&) { ledge.SetLayer(5); }},
        LedgeChange{"Shrunk",
                    [](engine::GameObject& ledge, engine::GameObject&) {
                        // The ledge now ends at x = 0.05, while the ball's left edge is at 0.7 -
                        // 0.45 = 0.25.
                        ledge.GetComponent<engine::BoxCollider2D>()->SetSize({0.1f, 0.3f});
                    }},
        LedgeChange{"Offset",
                    [](engine::GameObject& ledge, engine::GameObject&) {
                        // The transform stays put; only the shape moves, to span x from 4 to 6.
                        ledge.GetComponent<engine::BoxCollider2D>()->SetOffset({5.0f, 0.0f});
                    }},
        LedgeChange{"ParentHidden", [](engine::GameObject&,
                                       engine::GameObject& holder) { holder.SetActive(false); }},
        LedgeChange{"ColliderDestroyed",
                    [](engine::GameObject& ledge, engine::GameObject&) {
                        engine::Destroy(*ledge.GetComponent<engine::BoxCollider2D>());
                    }},
        LedgeChange{"ParentDestroyed", [](engine::GameObject&, engine::GameObject& holder) {
                        engine::Destroy(holder);
                    }}));

// A layer switched back before the next step leaves nothing to do: the ball stays asleep.
TEST(ChangeFollow, ALayerSwitchedBackBeforeTheStepChangesNothing) {
    test::TestWorld world;
    engine::GameObject* ledge = nullptr;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ledge = &test::MakeWall(scene, "Ledge", {0.0f, 0.0f}, {2.0f, 0.3f});
        ball = &test::MakeBall(scene, "Ball", {0.0f, 2.0f});
    });
    world.StepSeconds(2.0);
    ASSERT_TRUE(ball->GetComponent<engine::Rigidbody2D>()->IsSleeping());
    ledge->SetLayer(3);
    ledge->SetLayer(0);
    // A single step, so that a ball woken by mistake has no time to fall asleep again and hide it.
    world.Step();
    EXPECT_TRUE(ball->GetComponent<engine::Rigidbody2D>()->IsSleeping());
}

// What a falling body carries follows it step by step: a static collider that was moved under
// it (its own body follows the transform) and a child body of its own.
TEST(ChangeFollow, WhatAFallingBodyCarriesFollowsIt) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* rider = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ball = &test::MakeBall(scene, "Ball", {0.0f, 10.0f}, 0.45f, 1);
        marker = &scene.CreateObject("Marker");
        marker->SetLayer(2);
        marker->GetTransform().SetPosition({3.0f, 10.0f, 0.0f});
        marker->AddComponent<engine::CircleCollider2D>(0.1f).SetTrigger(true);
        rider = &scene.CreateObject("Rider", &ball->GetTransform());
        rider->SetLayer(3);
        rider->GetTransform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
        // Its own body keeps the circle from becoming part of the ball's body, as a child's
        // collider otherwise would.
        rider->AddComponent<engine::Rigidbody2D>(engine::Rigidbody2D::Type::Kinematic);
        rider->AddComponent<engine::CircleCollider2D>(0.1f);
    });
    test::Physics(world).SetLayerCollision(1, 3, false);
    // Puts the marker into the simulation at its old place first, so that the reparenting is a
    // change to an existing collider.
    world.Step();
    // With true the marker keeps its world pose, so it stays about 3 to the right of the ball and
    // level with it.
    marker->GetTransform().SetParent(&ball->GetTransform(), true);
    world.StepSeconds(0.5);
    const float ballY = test::PositionOf(*ball).y;
    // The drop of more than 1 far exceeds the 0.2 tolerance below, so a collider left at its
    // starting height would fail.
    ASSERT_LT(ballY, 9.0f);

    // The checks in the callback run only for colliders that are visited; without these flags a
    // missing one would pass unnoticed.
    bool sawMarker = false;
    bool sawRider = false;
    test::Physics(world).ForEachCollider([&](const engine::Physics2D::ColliderView& view) {
        if (&view.collider->GetGameObject() == marker) {
            sawMarker = true;
            EXPECT_NEAR(view.center.x, 3.0f, 1e-3f);
            EXPECT_NEAR(view.center.y, ballY, 0.2f) << "a step behind the ball at most";
        } else if (&view.collider->GetGameObject() == rider) {
            sawRider = true;
            EXPECT_NEAR(view.center.x, -3.0f, 1e-3f);
            EXPECT_NEAR(view.center.y, ballY, 0.2f);
        }
    });
    EXPECT_TRUE(sawMarker);
    EXPECT_TRUE(sawRider);
}

} // namespace
