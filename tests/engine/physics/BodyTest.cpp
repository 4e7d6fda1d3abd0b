// Bodies and their transforms: gravity, syncing both ways, kinematic sweeps, static colliders,
// enabling, sleeping and destruction.
#include "PhysicsFixture.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Type = engine::Rigidbody2D::Type;

TEST(Body, GravityIsReadableAndSettable) {
    test::TestWorld world;
    EXPECT_EQ(test::Physics(world).GetGravity(), (engine::Vec2{0.0f, -9.81f}));
    test::Physics(world).SetGravity({1.0f, 2.0f});
    EXPECT_EQ(test::Physics(world).GetGravity(), (engine::Vec2{1.0f, 2.0f}));
}

struct FallCase {
    const char* name;
    engine::Vec2 gravity;
    float gravityScale;
    Type type;
    engine::Vec2 expectedAfterOneSecond; // from the start at the origin
};

void PrintTo(const FallCase& tested, std::ostream* out) {
    *out << tested.name;
}

class BodyFalls : public ::testing::TestWithParam<FallCase> {};

// The simulation writes the body's pose to the transform each step; z stays where it was.
TEST_P(BodyFalls, AndTheTransformFollows) {
    const FallCase& c = GetParam();
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.0f});
        ball->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
        auto* body = ball->GetComponent<engine::Rigidbody2D>();
        body->SetType(c.type);
        body->SetGravityScale(c.gravityScale);
    });
    test::Physics(world).SetGravity(c.gravity);
    world.StepSeconds(1.0);
    const engine::Vec3 position = ball->GetTransform().GetPosition();
    EXPECT_NEAR(position.x, c.expectedAfterOneSecond.x, 0.01f);
    EXPECT_NEAR(position.y, c.expectedAfterOneSecond.y, 0.01f);
    EXPECT_EQ(position.z, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyFalls,
    ::testing::Values(FallCase{"Gravity", {0.0f, -9.81f}, 1.0f, Type::Dynamic, {0.0f, -4.99f}},
                      FallCase{"SideGravity", {4.0f, 0.0f}, 1.0f, Type::Dynamic, {2.03f, 0.0f}},
                      FallCase{"HalfScale", {0.0f, -9.81f}, 0.5f, Type::Dynamic, {0.0f, -2.49f}},
                      FallCase{"ZeroScale", {0.0f, -9.81f}, 0.0f, Type::Dynamic, {0.0f, 0.0f}},
                      FallCase{"Kinematic", {0.0f, -9.81f}, 1.0f, Type::Kinematic, {0.0f, 0.0f}},
                      FallCase{"Static", {0.0f, -9.81f}, 1.0f, Type::Static, {0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<FallCase>& tested) {
        return std::string(tested.param.name);
    });

// A ball thrown with its collider off (it flies through everything) still falls along its arc;
// with the collider back it weighs as before.
TEST(Body, ABodyWhoseCollidersAreOffStillFallsUnderGravity) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.0f});
    });
    world.Step();
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    auto* collider = ball->GetComponent<engine::CircleCollider2D>();
    ball->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    body->SetVelocity({0.0f, 9.81f});
    collider->SetEnabled(false);
    world.StepSeconds(1.0);
    // Up at 9.81 against 9.81 of gravity: the apex after one second, 4.9 up.
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 4.9f, 0.1f);
    EXPECT_NEAR(body->GetVelocity().y, 0.0f, 0.2f);
    collider->SetEnabled(true);
    world.StepSeconds(1.0);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.0f, 0.25f);
}

// Velocities set before the body exists apply when it is made; the angular velocity turns the
// transform about z.
TEST(Body, VelocitiesMoveAndTurnTheTransform) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.0f});
        auto* body = ball->GetComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetVelocity({3.0f, -1.0f});
        body->SetAngularVelocity(90.0f);
    });
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body->GetVelocity(), (engine::Vec2{3.0f, -1.0f}));
    EXPECT_NEAR(body->GetAngularVelocity(), 90.0f, 1e-3f);
    world.StepSeconds(1.0);
    EXPECT_NEAR(test::PositionOf(*ball).x, 3.0f, 1e-3f);
    EXPECT_NEAR(test::PositionOf(*ball).y, -1.0f, 1e-3f);
    EXPECT_NEAR(ball->GetTransform().GetEulerAngles().z, 90.0f, 0.01f);
}

// Moving the transform from code (or a tween) teleports the body, which goes on from there with
// its velocity; a rotation set on the transform turns the body.
TEST(Body, TransformMovedByCodeTeleportsTheBody) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 5.0f});
    });
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetVelocity({0.0f, -1.0f});
    world.Step(30);
    ball->GetTransform().SetPosition({8.0f, 20.0f, 0.0f});
    world.Step();
    EXPECT_NEAR(test::PositionOf(*ball).x, 8.0f, 1e-4f);
    EXPECT_NEAR(test::PositionOf(*ball).y, 20.0f - 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(body->GetVelocity().y, -1.0f, 1e-4f);

    engine::tween::Move(ball->GetTransform(), {-4.0f, 10.0f, 0.0f}, 0.25f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(test::PositionOf(*ball).x, -4.0f, 1e-3f);
    EXPECT_NEAR(test::PositionOf(*ball).y, 10.0f - 0.25f, 0.04f);
}

// A ball that is the child of a moved object moves with it.
TEST(Body, ParentMovedCarriesTheBody) {
    test::TestWorld world;
    engine::GameObject* parent = nullptr;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        parent = &scene.CreateObject("Parent");
        ball = &scene.CreateObject("Ball", &parent->GetTransform());
        ball->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        ball->AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
        ball->AddComponent<engine::CircleCollider2D>(0.45f);
    });
    world.Step();
    parent->GetTransform().SetPosition({10.0f, 3.0f, 0.0f});
    world.Step(3);
    EXPECT_NEAR(test::PositionOf(*ball).x, 11.0f, 1e-4f);
    EXPECT_NEAR(test::PositionOf(*ball).y, 3.0f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform().GetLocalPosition().x, 1.0f, 1e-4f);
}

// MovePosition sweeps a kinematic paddle through the step: it reaches the target, pushes the
// ball it passes instead of jumping over it, and stops there.
TEST(Body, MovePositionSweepsAndPushes) {
    test::TestWorld world;
    engine::GameObject* paddle = nullptr;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        paddle = &scene.CreateObject("Paddle");
        paddle->GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
        paddle->AddComponent<engine::Rigidbody2D>(Type::Kinematic);
        paddle->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.3f, 4.0f});
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.0f});
    });
    test::Physics(world).SetGravity({0.0f, 0.0f});
    auto* body = paddle->GetComponent<engine::Rigidbody2D>();
    world.Step();

    body->MovePosition({0.8f, 0.0f}); // right through the ball's place in one step
    world.Step();
    EXPECT_NEAR(test::PositionOf(*paddle).x, 0.8f, 1e-4f);
    EXPECT_GT(test::PositionOf(*ball).x, 0.8f + 0.15f + 0.4f) << "pushed ahead of the paddle";
    EXPECT_EQ(body->GetVelocity(), (engine::Vec2{0.0f, 0.0f}));

    // Farther than the simulation lets a body travel in one step: it still gets there.
    body->MovePosition({-6.0f, 1.0f});
    world.Step();
    EXPECT_NEAR(test::PositionOf(*paddle).x, -6.0f, 1e-4f);
    EXPECT_NEAR(test::PositionOf(*paddle).y, 1.0f, 1e-4f);
    world.Step(10);
    EXPECT_NEAR(test::PositionOf(*paddle).x, -6.0f, 1e-4f) << "the paddle stays where it went";
}

// Small MovePosition steps, one per frame, drive the paddle steadily into the ball.
TEST(Body, MovePositionEachFrameDrivesTheBody) {
    test::TestWorld world;
    engine::GameObject* paddle = nullptr;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        paddle = &scene.CreateObject("Paddle");
        paddle->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
        paddle->AddComponent<engine::Rigidbody2D>(Type::Kinematic);
        paddle->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.3f, 4.0f});
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.0f});
        scene.CreateObject("Driver").AddComponent<test::Hook>().update = [paddle] {
            const engine::Vec2 at = test::PositionOf(*paddle);
            paddle->GetComponent<engine::Rigidbody2D>()->MovePosition({at.x + 0.1f, at.y});
        };
    });
    test::Physics(world).SetGravity({0.0f, 0.0f});
    world.Step(61);
    EXPECT_NEAR(test::PositionOf(*paddle).x, 3.0f, 1e-3f);
    EXPECT_GT(test::PositionOf(*ball).x, test::PositionOf(*paddle).x);
}

// A collider without a rigidbody is a static body of its own: things rest on it, and it follows
// its transform (waking what rests on it).
TEST(Body, ColliderWithoutRigidbodyIsStatic) {
    test::TestWorld world;
    engine::GameObject* ledge = nullptr;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ledge = &test::MakeWall(scene, "Ledge", {0.0f, 0.0f}, {2.0f, 0.3f});
        ball = &test::MakeBall(scene, "Ball", {0.0f, 2.0f});
    });
    world.StepSeconds(2.0);
    EXPECT_EQ(ledge->GetComponent<engine::BoxCollider2D>()->GetAttachedRigidbody(), nullptr);
    EXPECT_NEAR(test::PositionOf(*ledge).y, 0.0f, 1e-6f) << "gravity does not move it";
    EXPECT_NEAR(test::PositionOf(*ball).y, 0.6f, 0.02f);
    ASSERT_TRUE(ball->GetComponent<engine::Rigidbody2D>()->IsSleeping());

    ledge->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    world.StepSeconds(1.0);
    EXPECT_LT(test::PositionOf(*ball).y, -1.0f);
}

// A static collider follows changes made above it as well: its parent moved, turned or scaled
// takes the ledge from under the ball resting on it.
class LedgeUnderAParent : public ::testing::TestWithParam<const char*> {};

TEST_P(LedgeUnderAParent, FollowsItsParent) {
    const std::string change = GetParam();
    test::TestWorld world;
    engine::GameObject* holder = nullptr;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        holder = &scene.CreateObject("Holder");
        engine::GameObject& ledge = scene.CreateObject("Ledge", &holder->GetTransform());
        ledge.AddComponent<engine::BoxCollider2D>(engine::Vec2{2.0f, 0.3f});
        ball = &test::MakeBall(scene, "Ball", {0.7f, 2.0f});
    });
    world.StepSeconds(2.0);
    ASSERT_NEAR(test::PositionOf(*ball).y, 0.6f, 0.02f);
    ASSERT_TRUE(ball->GetComponent<engine::Rigidbody2D>()->IsSleeping());

    engine::Transform& parent = holder->GetTransform();
    if (change == "moved") {
        parent.SetPosition({5.0f, 0.0f, 0.0f});
    } else if (change == "turned") {
        parent.SetEulerAngles({0.0f, 0.0f, 90.0f});
    } else {
        parent.SetLocalScale({0.2f, 1.0f, 1.0f});
    }
    world.StepSeconds(1.0);
    EXPECT_LT(test::PositionOf(*ball).y, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Body, LedgeUnderAParent, ::testing::Values("moved", "turned", "scaled"));

// A rigidbody added to an object whose collider is already simulated takes the collider over;
// removing it leaves the collider a static body again.
TEST(Body, RigidbodyAddedOrRemovedLaterTakesTheColliders) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ball = &scene.CreateObject("Ball");
        ball->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        ball->AddComponent<engine::CircleCollider2D>(0.45f);
    });
    world.StepSeconds(0.5);
    ASSERT_NEAR(test::PositionOf(*ball).y, 5.0f, 1e-6f);
    ASSERT_EQ(test::Physics(world).GetBodyCount(), 1);

    auto& body = ball->AddComponent<engine::Rigidbody2D>();
    world.StepSeconds(0.5);
    EXPECT_EQ(ball->GetComponent<engine::CircleCollider2D>()->GetAttachedRigidbody(), &body);
    EXPECT_EQ(test::Physics(world).GetBodyCount(), 1);
    const float fallen = test::PositionOf(*ball).y;
    EXPECT_LT(fallen, 4.0f);

    engine::Destroy(body);
    world.StepSeconds(0.5);
    EXPECT_EQ(ball->GetComponent<engine::CircleCollider2D>()->GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(test::Physics(world).GetBodyCount(), 1);
    EXPECT_NEAR(test::PositionOf(*ball).y, fallen, 0.1f) << "static again: it stopped";
}

// Disabling the rigidbody or deactivating the object takes the body out of the simulation; it
// comes back where its transform is.
TEST(Body, DisabledBodyIsNotSimulated) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    engine::GameObject* blocker = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.0f});
        blocker = &scene.CreateObject("Blocker");
        blocker->GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
        blocker->AddComponent<engine::Rigidbody2D>(Type::Static);
        blocker->AddComponent<engine::BoxCollider2D>(engine::Vec2{4.0f, 0.3f});
    });
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    body->SetEnabled(false);
    world.StepSeconds(0.5);
    EXPECT_EQ(test::PositionOf(*ball).y, 0.0f);

    body->SetEnabled(true);
    world.StepSeconds(0.5);
    EXPECT_LT(test::PositionOf(*ball).y, -0.5f);

    ball->SetActive(false);
    const float y = test::PositionOf(*ball).y;
    world.StepSeconds(0.5);
    EXPECT_EQ(test::PositionOf(*ball).y, y);

    // An inactive blocker lets the ball through; active again, it holds the next ball.
    blocker->SetActive(false);
    ball->GetTransform().SetPosition({0.0f, -2.0f, 0.0f});
    body->SetVelocity({0.0f, 0.0f});
    ball->SetActive(true);
    world.StepSeconds(1.0);
    EXPECT_LT(test::PositionOf(*ball).y, -6.0f);
    blocker->SetActive(true);
    ball->GetTransform().SetPosition({0.0f, -2.0f, 0.0f});
    body->SetVelocity({0.0f, 0.0f});
    world.StepSeconds(1.0);
    EXPECT_NEAR(test::PositionOf(*ball).y, -4.4f, 0.02f);
}

// A resting body falls asleep; setting its velocity wakes it.
TEST(Body, RestingBodySleepsUntilWoken) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.45f});
    });
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    world.Step();
    EXPECT_FALSE(body->IsSleeping());
    world.StepSeconds(2.0);
    EXPECT_TRUE(body->IsSleeping());
    body->SetVelocity({2.0f, 0.0f});
    EXPECT_FALSE(body->IsSleeping());
    world.Step(10);
    EXPECT_GT(test::PositionOf(*ball).x, 0.1f);

    // Stopped and asleep again, then lifted by code: it falls from there.
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
    ASSERT_TRUE(world.StepUntil([&] { return body->IsSleeping(); }, 60 * 5));
    const float x = test::PositionOf(*ball).x;
    ball->GetTransform().SetPosition({x, 3.0f, 0.0f});
    world.StepSeconds(0.5);
    EXPECT_LT(test::PositionOf(*ball).y, 2.5f);
}

// The world counts its steps and the wall time they took, Box2D's share within the whole.
TEST(Body, StepTimesCountEveryStep) {
    test::TestWorld world;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        for (int i = 0; i < 20; ++i) {
            test::MakeBall(scene, "Ball", {-4.0f + 0.5f * static_cast<float>(i), 1.0f});
        }
    });
    const engine::Physics2D::StepTimes before = test::Physics(world).GetStepTimes();
    world.Step(30);
    const engine::Physics2D::StepTimes& after = test::Physics(world).GetStepTimes();
    EXPECT_EQ(after.steps - before.steps, 30);
    EXPECT_GT(after.simulation, before.simulation);
    EXPECT_GT(after.step - before.step, after.simulation - before.simulation);
}

// Destroying objects removes their bodies from the world by the end of the frame.
TEST(Body, DestroyedObjectsLeaveTheWorld) {
    test::TestWorld world;
    std::vector<engine::GameObject*> balls;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        for (int i = 0; i < 5; ++i) {
            balls.push_back(&test::MakeBall(scene, "Ball", {static_cast<float>(i), 2.0f}));
        }
    });
    world.Step();
    ASSERT_EQ(test::Physics(world).GetBodyCount(), 6);
    engine::Destroy(*balls[1]);
    engine::Destroy(*balls[3]);
    world.Step();
    EXPECT_EQ(test::Physics(world).GetBodyCount(), 4);
    world.LoadScene("empty", [](engine::Scene&) {});
    EXPECT_EQ(test::Physics(world).GetBodyCount(), 0);
}

} // namespace
