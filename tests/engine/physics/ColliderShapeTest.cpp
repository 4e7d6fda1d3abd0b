// Collider sizes: world scale, parents' scale, sizes changed or animated at run time, and
// colliders on children of a body.
#include "PhysicsFixture.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using ::testing::ElementsAre;

struct RestCase {
    const char* name;
    float radius;
    engine::Vec3 ownScale;
    float parentScale;
    float restHeight; // of the ball's centre above the floor
};

void PrintTo(const RestCase& tested, std::ostream* out) {
    *out << tested.name;
}

class BallRestsAtItsWorldRadius : public ::testing::TestWithParam<RestCase> {};

// A dropped ball comes to rest with its centre one world radius above the floor.
TEST_P(BallRestsAtItsWorldRadius, OnTheFloor) {
    const RestCase& c = GetParam();
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        engine::GameObject& parent = scene.CreateObject("Parent");
        parent.GetTransform().SetLocalScale(c.parentScale);
        ball = &scene.CreateObject("Ball", &parent.GetTransform());
        ball->GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
        ball->GetTransform().SetLocalScale(c.ownScale);
        ball->AddComponent<engine::Rigidbody2D>();
        ball->AddComponent<engine::CircleCollider2D>(c.radius);
    });
    world.StepSeconds(3.0);
    EXPECT_NEAR(test::PositionOf(*ball).y, c.restHeight, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BallRestsAtItsWorldRadius,
    ::testing::Values(RestCase{"Unscaled", 0.45f, {1, 1, 1}, 1.0f, 0.45f},
                      RestCase{"ScaledUp", 0.45f, {2, 2, 2}, 1.0f, 0.9f},
                      RestCase{"ScaledDown", 0.45f, {0.5f, 0.5f, 0.5f}, 1.0f, 0.225f},
                      RestCase{"LargerAxisCounts", 0.5f, {1, 3, 1}, 1.0f, 1.5f},
                      RestCase{"ParentScaled", 0.45f, {1, 1, 1}, 2.0f, 0.9f},
                      RestCase{"BothScaled", 0.5f, {1.5f, 1.5f, 1.5f}, 2.0f, 1.5f}),
    [](const ::testing::TestParamInfo<RestCase>& tested) {
        return std::string(tested.param.name);
    });

// Scaled up while falling (as a tween does), the ball meets the floor higher up, and grows on
// the floor without sinking into it.
TEST(ColliderShape, RescaledBallCollidesAtItsNewSize) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 6.0f});
    });
    world.Step(10);
    engine::tween::Scale(ball->GetTransform(), 3.0f, 0.2f);
    world.StepSeconds(2.0);
    EXPECT_NEAR(test::PositionOf(*ball).y, 1.35f, 0.02f);

    engine::tween::Scale(ball->GetTransform(), 4.0f, 0.3f);
    world.StepSeconds(2.0);
    EXPECT_NEAR(test::PositionOf(*ball).y, 1.8f, 0.02f);
}

// The radius set at run time counts, from 0 (where a tiny circle stands in) up to its value
// over 0.3 s, as balls appear in the game; the ball sits on the floor throughout.
TEST(ColliderShape, RadiusAnimatedFromZero) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.0f}, 0.0f);
    });
    auto& circle = *ball->GetComponent<engine::CircleCollider2D>();
    world.Step(5);
    EXPECT_GT(test::PositionOf(*ball).y, -0.01f) << "even a radius of 0 rests on the floor";
    engine::tween::Float(circle, 0.0f, 0.45f, 0.3f, [&circle](float r) { circle.SetRadius(r); });
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(circle.GetRadius(), 0.45f);
    EXPECT_NEAR(test::PositionOf(*ball).y, 0.45f, 0.02f);
    EXPECT_TRUE(std::isfinite(test::PositionOf(*ball).x));
}

// The shape in the simulation is rebuilt only when what it simulates changes: setting the size
// it has, a size under the smallest simulated, or a scale that comes back before the step
// rebuilds nothing; a new size rebuilds it once.
struct RebuildCase {
    const char* name;
    void (*change)(engine::GameObject& ball, engine::CircleCollider2D& circle, int frame);
    unsigned rebuilds; // over 10 frames
};

void PrintTo(const RebuildCase& tested, std::ostream* out) {
    *out << tested.name;
}

class ShapeRebuild : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(ShapeRebuild, OnlyWhenTheShapeChanges) {
    const RebuildCase& c = GetParam();
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.45f});
    });
    world.Step();
    auto& circle = *ball->GetComponent<engine::CircleCollider2D>();
    const unsigned before = circle.GetShapeBuildCount();
    for (int frame = 0; frame < 10; ++frame) {
        c.change(*ball, circle, frame);
        world.Step();
    }
    EXPECT_EQ(circle.GetShapeBuildCount() - before, c.rebuilds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeRebuild,
    ::testing::Values(
        RebuildCase{"Steady", [](engine::GameObject&, engine::CircleCollider2D&, int) {}, 0},
        RebuildCase{"SameRadiusEveryFrame",
                    [](engine::GameObject&, engine::CircleCollider2D& circle, int) {
                        circle.SetRadius(circle.GetRadius());
                    },
                    0},
        RebuildCase{"RadiusUnderTheSmallest",
                    [](engine::GameObject&, engine::CircleCollider2D& circle, int frame) {
                        circle.SetRadius(frame == 0 ? 0.0f : 0.0001f * static_cast<float>(frame));
                    },
                    1},
        RebuildCase{"ScaleBackBeforeTheStep",
                    [](engine::GameObject& ball, engine::CircleCollider2D&, int) {
                        ball.GetTransform().SetLocalScale(2.0f);
                        ball.GetTransform().SetLocalScale(1.0f);
                    },
                    0},
        RebuildCase{"OffsetSetToItsValue",
                    [](engine::GameObject&, engine::CircleCollider2D& circle, int) {
                        circle.SetOffset(circle.GetOffset());
                    },
                    0},
        RebuildCase{"GrowingEveryFrame",
                    [](engine::GameObject&, engine::CircleCollider2D& circle, int frame) {
                        circle.SetRadius(0.45f + 0.01f * static_cast<float>(frame + 1));
                    },
                    10}),
    [](const ::testing::TestParamInfo<RebuildCase>& tested) {
        return std::string(tested.param.name);
    });

// A box likewise: its own size or a depth scale (which a 2D box does not have) rebuild
// nothing; a new scale or offset rebuilds it.
TEST(ShapeRebuild, BoxOnlyWhenItsBoxChanges) {
    test::TestWorld world;
    engine::GameObject* ledge = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ledge = &test::MakeWall(scene, "Ledge", {0.0f, 0.0f}, {2.0f, 0.3f});
    });
    world.Step();
    auto& box = *ledge->GetComponent<engine::BoxCollider2D>();
    const unsigned before = box.GetShapeBuildCount();
    box.SetSize(box.GetSize());
    world.Step();
    ledge->GetTransform().SetLocalScale({1.0f, 1.0f, 5.0f});
    world.Step();
    EXPECT_EQ(box.GetShapeBuildCount() - before, 0u) << "its own size, a depth scale";
    ledge->GetTransform().SetLocalScale({2.0f, 1.0f, 5.0f});
    world.Step();
    EXPECT_EQ(box.GetShapeBuildCount() - before, 1u) << "wider";
    box.SetOffset({0.5f, 0.0f});
    world.Step();
    EXPECT_EQ(box.GetShapeBuildCount() - before, 2u) << "moved on its object";
}

// A box of size 0, or scaled to 0, is simulated as a tiny box: nothing breaks, and the ball on
// it falls once it is so small.
TEST(ColliderShape, ZeroSizedBoxIsHarmless) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    engine::GameObject* ledge = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        ledge = &test::MakeWall(scene, "Ledge", {0.0f, 0.0f}, {2.0f, 0.3f});
        ball = &test::MakeBall(scene, "Ball", {0.5f, 0.6f});
        test::MakeWall(scene, "Zero", {5.0f, 0.0f}, {0.0f, 0.0f});
    });
    world.StepSeconds(1.0);
    ASSERT_NEAR(test::PositionOf(*ball).y, 0.6f, 0.02f);
    ledge->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    world.StepSeconds(1.0);
    EXPECT_LT(test::PositionOf(*ball).y, -1.0f);
    EXPECT_TRUE(std::isfinite(test::PositionOf(*ball).y));
}

// Resizing or rescaling a collider keeps its contacts: a ball growing inside a trigger does not
// enter it again.
TEST(ColliderShape, ReshapingKeepsTheOverlap) {
    test::TestWorld world;
    std::vector<std::string> lines;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        engine::GameObject& gate = test::MakeWall(scene, "Gate", {0.0f, 1.5f}, {6.0f, 3.0f});
        gate.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        gate.AddComponent<test::TriggerLog>(lines);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.45f});
    });
    world.Step();
    ASSERT_THAT(lines, ElementsAre("Gate<-Ball"));
    auto& circle = *ball->GetComponent<engine::CircleCollider2D>();
    engine::tween::Float(circle, 0.45f, 1.0f, 0.3f, [&circle](float r) { circle.SetRadius(r); });
    engine::tween::Scale(ball->GetTransform(), 1.2f, 0.3f);
    world.StepSeconds(1.0);
    EXPECT_THAT(lines, ElementsAre("Gate<-Ball"));
}

// The offset places the shape away from the object: a ball whose circle hangs one unit below
// it comes to rest one unit above the floor's contact.
TEST(ColliderShape, OffsetMovesTheShape) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        ball = &test::MakeBall(scene, "Ball", {0.0f, 3.0f});
        ball->GetComponent<engine::CircleCollider2D>()->SetOffset({0.0f, -1.0f});
    });
    world.StepSeconds(3.0);
    EXPECT_NEAR(test::PositionOf(*ball).y, 1.45f, 0.02f);
}

// Colliders on children belong to the parent's body, placed where the children are; a child
// moved on the body moves its shape.
TEST(ColliderShape, ChildCollidersShapeTheParentsBody) {
    test::TestWorld world;
    engine::GameObject* body = nullptr;
    engine::GameObject* foot = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        test::MakeFloor(scene);
        body = &scene.CreateObject("Body");
        body->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        body->AddComponent<engine::Rigidbody2D>(engine::Rigidbody2D::Type::Kinematic);
        body->AddComponent<engine::BoxCollider2D>(engine::Vec2{1.0f, 1.0f});
        foot = &scene.CreateObject("Foot", &body->GetTransform());
        foot->GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
        foot->AddComponent<engine::CircleCollider2D>(0.5f);
    });
    world.Step();
    auto* rigidbody = body->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(foot->GetComponent<engine::CircleCollider2D>()->GetAttachedRigidbody(), rigidbody);
    EXPECT_EQ(test::Physics(world).GetBodyCount(), 2) << "the floor and the one body";

    std::vector<engine::Vec2> circles;
    auto collectCircles = [&] {
        circles.clear();
        test::Physics(world).ForEachCollider([&](const engine::Physics2D::ColliderView& view) {
            if (view.circle) {
                circles.push_back(view.center);
            }
        });
    };
    collectCircles();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].x, 3.0f, 1e-4f);
    EXPECT_NEAR(circles[0].y, 5.0f, 1e-4f);

    body->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    foot->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    world.Step();
    collectCircles();
    EXPECT_NEAR(circles[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(circles[0].y, 7.0f, 1e-4f);
}

// The debug view shows each shape where the simulation has it: world centre, angle, full size.
TEST(ColliderShape, DebugViewShowsWorldShapes) {
    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        engine::GameObject& wall = test::MakeWall(scene, "Wall", {2.0f, 3.0f}, {4.0f, 0.3f}, 30.0f);
        wall.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
        wall.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        ball = &test::MakeBall(scene, "Ball", {-1.0f, 5.0f}, 0.5f);
        ball->GetComponent<engine::CircleCollider2D>()->SetOffset({1.0f, 0.0f});
    });
    world.Step();
    std::vector<engine::Physics2D::ColliderView> views;
    test::Physics(world).ForEachCollider(
        [&](const engine::Physics2D::ColliderView& view) { views.push_back(view); });
    ASSERT_EQ(views.size(), 2u);
    const auto& box = views[0].circle ? views[1] : views[0];
    const auto& circle = views[0].circle ? views[0] : views[1];

    EXPECT_NEAR(box.center.x, 2.0f, 1e-4f);
    EXPECT_NEAR(box.center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(box.angle, 30.0f, 1e-3f);
    EXPECT_NEAR(box.size.x, 8.0f, 1e-4f);
    EXPECT_NEAR(box.size.y, 0.3f, 1e-4f);
    EXPECT_TRUE(box.trigger);
    EXPECT_FALSE(box.dynamic);
    EXPECT_FALSE(box.awake) << "a static body is never simulated";

    EXPECT_EQ(circle.collider, ball->GetComponent<engine::CircleCollider2D>());
    EXPECT_NEAR(circle.center.x, 0.0f, 1e-3f) << "one unit right of the ball";
    EXPECT_NEAR(circle.size.x, 1.0f, 1e-4f);
    EXPECT_FALSE(circle.trigger);
    EXPECT_TRUE(circle.dynamic);
    EXPECT_TRUE(circle.awake);

    // The body's motion comes with it (what a copy of the world needs).
    auto& body = *ball->GetComponent<engine::Rigidbody2D>();
    body.SetVelocity({2.0f, -1.0f});
    body.SetAngularVelocity(90.0f);
    body.SetGravityScale(0.5f);
    views.clear();
    test::Physics(world).ForEachCollider([&](const engine::Physics2D::ColliderView& view) {
        if (view.circle) {
            views.push_back(view);
        }
    });
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NEAR(views[0].velocity.x, 2.0f, 1e-5f);
    EXPECT_NEAR(views[0].velocity.y, -1.0f, 1e-5f);
    EXPECT_NEAR(views[0].angularVelocity, 90.0f, 1e-3f);
    EXPECT_EQ(views[0].gravityScale, 0.5f);
}

} // namespace
