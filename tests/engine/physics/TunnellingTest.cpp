// Fast small balls never pass through thin static or kinematic walls.
#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// What holds the wall's collider.
enum class Wall { ColliderOnly, StaticBody, KinematicBody };

struct Shot {
    const char* name;
    float speed; // units per second
    float angle; // degrees between the ball's path and the wall's normal
    float start; // distance of the ball's centre from the wall's middle plane
    Wall wall;
};

void PrintTo(const Shot& tested, std::ostream* out) {
    *out << tested.name;
}

class NoTunnelling : public ::testing::TestWithParam<Shot> {};

// A ball of radius 0.45 is shot without gravity at a wall 0.3 thick through the origin, turned
// by 30°. Watched every frame, the ball stays on its own side, short of the wall by about its
// radius.
TEST_P(NoTunnelling, BallStaysOnItsSide) {
    const Shot& c = GetParam();
    constexpr float c_WallAngle = 30.0f;
    const float wallRadians = c_WallAngle * engine::c_DegToRad;
    // The wall's normal, from the ball's side to the far side, and its direction along.
    const engine::Vec2 normal{std::cos(wallRadians), std::sin(wallRadians)};
    const engine::Vec2 along{-normal.y, normal.x};

    test::TestWorld world;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        engine::GameObject& wall = scene.CreateObject("Wall");
        wall.GetTransform().SetEulerAngles({0.0f, 0.0f, c_WallAngle});
        if (c.wall != Wall::ColliderOnly) {
            wall.AddComponent<engine::Rigidbody2D>(c.wall == Wall::StaticBody
                                                       ? engine::Rigidbody2D::Type::Static
                                                       : engine::Rigidbody2D::Type::Kinematic);
        }
        wall.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.3f, 40.0f});

        const engine::Vec2 start = normal * -c.start;
        ball = &test::MakeBall(scene, "Ball", start);
        const float shot = c.angle * engine::c_DegToRad;
        ball->GetComponent<engine::Rigidbody2D>()->SetVelocity(
            (normal * std::cos(shot) + along * std::sin(shot)) * c.speed);
    });
    test::Physics(world).SetGravity({0.0f, 0.0f});

    float deepest = -c.start;
    for (int frame = 0; frame < 90; ++frame) {
        world.Step();
        const engine::Vec2 at = test::PositionOf(*ball);
        deepest = std::max(deepest, at.x * normal.x + at.y * normal.y);
    }
    EXPECT_LT(deepest, -0.15f - 0.3f) << "the ball's centre came within its radius of the wall";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoTunnelling,
    ::testing::Values(Shot{"Static100HeadOn", 100.0f, 0.0f, 3.1f, Wall::ColliderOnly},
                      Shot{"Static100Slanted", 100.0f, 40.0f, 3.37f, Wall::ColliderOnly},
                      Shot{"Static100Grazing", 100.0f, 70.0f, 2.23f, Wall::ColliderOnly},
                      Shot{"Static60HeadOn", 60.0f, 0.0f, 1.9f, Wall::ColliderOnly},
                      Shot{"Static30Slanted", 30.0f, 25.0f, 1.3f, Wall::ColliderOnly},
                      Shot{"StaticBody100HeadOn", 100.0f, 0.0f, 2.95f, Wall::StaticBody},
                      Shot{"StaticBody100Slanted", 100.0f, 55.0f, 3.6f, Wall::StaticBody},
                      Shot{"Kinematic100HeadOn", 100.0f, 0.0f, 3.1f, Wall::KinematicBody},
                      Shot{"Kinematic100Slanted", 100.0f, 45.0f, 2.6f, Wall::KinematicBody},
                      Shot{"Kinematic60HeadOn", 60.0f, 0.0f, 1.75f, Wall::KinematicBody}),
    [](const ::testing::TestParamInfo<Shot>& tested) { return std::string(tested.param.name); });

// A kinematic wall sweeping into a ball at speed does not pass over it either.
TEST(NoTunnelling, MovingKinematicWallPushesTheBall) {
    test::TestWorld world;
    engine::GameObject* wall = nullptr;
    engine::GameObject* ball = nullptr;
    world.LoadScene("s", [&](engine::Scene& scene) {
        wall = &scene.CreateObject("Wall");
        wall->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
        wall->AddComponent<engine::Rigidbody2D>(engine::Rigidbody2D::Type::Kinematic)
            .SetVelocity({100.0f, 0.0f});
        wall->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.3f, 40.0f});
        ball = &test::MakeBall(scene, "Ball", {0.0f, 0.0f});
    });
    test::Physics(world).SetGravity({0.0f, 0.0f});
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        ASSERT_GT(test::PositionOf(*ball).x, test::PositionOf(*wall).x) << "frame " << frame;
    }
}

} // namespace
