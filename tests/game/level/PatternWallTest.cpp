// Walls of any length and direction, and the gates that slide on an oscillating line.
#include "PatternWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/obstacles/Multiplicator.h"

#include <gtest/gtest.h>

namespace {

constexpr float c_Eps = 1e-4f;

// Instantiates the wall template, then lets Init place and stretch it. Callers create a
// PatternWorld first and get a reference to a component they do not delete.
PatternWall& MakeWall(engine::Vec3 start, engine::Vec3 end, float thickness) {
    engine::GameObject& object = LevelTemplates::PatternWall().Instantiate();
    PatternWall& wall = *object.GetComponent<PatternWall>();
    wall.Init(start, end, thickness);
    return wall;
}

TEST(PatternWall, StretchesItsBodyAndPlacesItsCapsBetweenTheTwoPoints) {
    PatternWorld world;
    PatternWall& upright = MakeWall({2, 0, 0}, {2, 5, 0}, 0.3f);
    EXPECT_EQ(upright.GetTransform().GetPosition(), (engine::Vec3{2, 0, 0}));
    EXPECT_NEAR(upright.GetTransform().GetEulerAngles().z, 0.0f, c_Eps) << "unrotated";
    // The body carries the thickness in x and the length in y: from (2, 0) to (2, 5) that is 0.3
    // by 5.
    EXPECT_EQ(upright.m_NCorps->GetTransform().GetLocalScale(), (engine::Vec3{0.3f, 5, 1}));
    EXPECT_EQ(upright.m_N1->GetTransform().GetLocalScale(), (engine::Vec3{0.3f, 0.3f, 1}));
    EXPECT_EQ(upright.m_N3->GetTransform().GetLocalScale(), (engine::Vec3{0.3f, 0.3f, 1}));
    // The far cap is placed in the wall's own space, at its length along the local y axis, so
    // turning the wall carries the cap to the end point.
    EXPECT_EQ(upright.m_N3->GetTransform().GetLocalPosition(), (engine::Vec3{0, 5, 0}));

    // A 3-4-5 triangle: the length is 5 and the up axis is (3/5, -4/5), that is (0.6, -0.8).
    PatternWall& diagonal = MakeWall({0, 0, 0}, {3, -4, 0}, 0.3f);
    EXPECT_NEAR(diagonal.m_NCorps->GetTransform().GetLocalScale().y, 5.0f, c_Eps);
    const engine::Vec3 up = diagonal.GetTransform().GetUp();
    EXPECT_NEAR(up.x, 0.6f, c_Eps);
    EXPECT_NEAR(up.y, -0.8f, c_Eps);
    EXPECT_NEAR(diagonal.End().x, 3.0f, c_Eps);
    EXPECT_NEAR(diagonal.End().y, -4.0f, c_Eps);
    EXPECT_EQ(diagonal.Thickness(), 0.3f);

    // No length, no direction: the wall stays unturned (a cap's dot), not NaN.
    PatternWall& dot = MakeWall({1, 1, 0}, {1, 1, 0}, 0.3f);
    EXPECT_EQ(dot.GetTransform().GetRotation(), engine::Quat::Identity());
    EXPECT_EQ(dot.End(), (engine::Vec3{1, 1, 0}));
}

// A ball meets the wall where it is drawn: it rests on a flat wall's body.
TEST(PatternWall, HoldsABallOnItsBody) {
    PatternWorld world;
    MakeWall({-3, 0, 0}, {3, 0, 0}, 0.3f);
    // Set here so that the fall does not depend on the world's own gravity.
    world.GetEngine().GetPhysics2D().SetGravity({0.0f, -9.81f});
    engine::GameObject& ball = engine::GameObject::Create("Ball");
    ball.GetTransform().SetPosition({0.5f, 2.0f, 0.0f});
    ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>(0.5f);
    // The ball drops 1.35 before touching, which takes about 0.52 s, so some 1.5 s remain for it
    // to settle.
    world.StepSeconds(2.0);
    // Half the wall's thickness plus the ball's radius puts the resting centre at 0.65.
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.15f + 0.5f, 0.05f);
}

// A gate of the multiplier template, 4 wide and 1 high, at (x, -10).
Multiplicator& Gate(PatternWorld& world, float x) {
    engine::GameObject& object = world.Level().m_multiplicatorPrefab.Instantiate();
    object.GetTransform().SetPosition({x, -10.0f, 0.0f});
    Multiplicator& gate = *object.GetComponent<Multiplicator>();
    // Init receives a pointer into the world's level data, so the world has to outlive the use of
    // the gate.
    gate.Init(4.0f, 1.0f, &world.Level().m_levelData);
    return gate;
}

TEST(Oscillate, AGateStandsStillUntilItsLineMakesItSlide) {
    PatternWorld world;
    Multiplicator& gate = Gate(world, 1.0f);
    const Oscillate& oscillate = *gate.GetComponent<Oscillate>();
    EXPECT_FALSE(oscillate.Oscilliated()) << "off from its wake";
    world.StepSeconds(1.0);
    EXPECT_EQ(gate.GetTransform().GetPosition().x, 1.0f);
    // The side walls come from Oscillate::Init, not from the gate's own Init, so a gate that was
    // never made to slide has none.
    EXPECT_TRUE(gate.GetGameObject().GetComponentsInChildren<PatternWall>().empty());
}

// Starting right and moving right, the gate turns around on the bound itself, never a frame's
// travel past it; a draw of -1 sends it left first.
TEST(Oscillate, SlidesBetweenItsBoundsAndTurnsAroundAtThem) {
    // Only the sign of the draw matters: 0 and 99 send the gate right, -1 and -100 send it left.
    // Starting at 5.4 leaves 0.1 to the bound, about three frames at 2 units per second, so the
    // first step is still free of the turn.
    const struct {
        float draw;
        float start;
        float firstMove;
    } cases[] = {
        {0.0f, 5.4f, 1.0f}, {99.0f, 5.4f, 1.0f}, {-1.0f, 0.0f, -1.0f}, {-100.0f, 0.0f, -1.0f}};
    for (const auto& c : cases) {
        PatternWorld world;
        Multiplicator& gate = Gate(world, c.start);
        Oscillate& oscillate = *gate.GetComponent<Oscillate>();
        // Scripted before Init, because Init is what draws the direction.
        engine::Random::Script({c.draw});
        oscillate.Init(5.5f, 2.0f);
        EXPECT_EQ(oscillate.m_way, c.firstMove) << c.draw;
        world.Step();
        const float moved = gate.GetTransform().GetPosition().x - c.start;
        EXPECT_NEAR(moved, c.firstMove * 2.0f / 60.0f, 1e-3f) << c.draw;
        float highest = gate.GetTransform().GetPosition().x;
        // 600 frames are 10 s, or 20 units of travel. The longest way to the right bound, from 0
        // left to -5.5 and back to 5.5, is 16.5 units, so every case gets there.
        for (int i = 0; i < 600; ++i) {
            world.Step();
            highest = std::max(highest, gate.GetTransform().GetPosition().x);
            EXPECT_LE(std::abs(gate.GetTransform().GetPosition().x), 5.5f + c_Eps);
        }
        // The tolerance is far below one frame's travel of 0.033, so a gate that turned a frame
        // early would fail here, just as an overshoot fails in the loop.
        EXPECT_NEAR(highest, 5.5f, c_Eps) << "it reached its right bound";
    }
}

TEST(Oscillate, GivesTheGateTwoSideWallsThatTravelWithIt) {
    PatternWorld world;
    Multiplicator& gate = Gate(world, 0.0f);
    engine::Random::Script({0.0f});
    gate.GetComponent<Oscillate>()->Init(5.5f, 2.0f);
    const auto walls = gate.GetGameObject().GetComponentsInChildren<PatternWall>();
    ASSERT_EQ(walls.size(), 2u);
    // Along the gate's sides, 0.2 beyond its top and bottom, 0.5 thick.
    EXPECT_NEAR(walls[0]->Start().x, -2.0f, c_Eps);
    // The gate is 1 high around y = -10, so its bottom is at -10.5 and the wall starts 0.2 lower,
    // at -10.7; the top gives -9.5 + 0.2 = -9.3.
    EXPECT_NEAR(walls[0]->Start().y, -10.7f, c_Eps);
    EXPECT_NEAR(walls[0]->End().y, -9.3f, c_Eps);
    EXPECT_NEAR(walls[1]->Start().x, 2.0f, c_Eps);
    EXPECT_EQ(walls[1]->Thickness(), 0.5f);
    world.StepSeconds(1.0);
    // Measured from the gate, which has moved by now, so the offset of 2 holds only if the wall
    // travelled with it.
    EXPECT_NEAR(walls[1]->Start().x - gate.GetTransform().GetPosition().x, 2.0f, c_Eps);

    // Stopped for good: the gate and its walls stay where they are.
    gate.GetComponent<Oscillate>()->Oscilliated(false);
    // Both positions are taken after the stop and compared exactly, so even one frame of drift
    // fails.
    const float x = gate.GetTransform().GetPosition().x;
    const float wallX = walls[1]->Start().x;
    world.StepSeconds(1.0);
    EXPECT_EQ(gate.GetTransform().GetPosition().x, x);
    EXPECT_EQ(walls[1]->Start().x, wallX);
}

TEST(Oscillate, AGateWithoutAnObstacleSlidesWithoutWallsAndSaysSo) {
    PatternWorld world;
    engine::GameObject& object = engine::GameObject::Create("Plank");
    auto& oscillate = object.AddComponent<Oscillate>();
    // The wall template is supplied by hand, so finding no walls below is due to the missing
    // obstacle and not to a missing template.
    oscillate.m_patternWall = LevelTemplates::PatternWall();
    oscillate.Init(5.5f, 2.0f);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "No obstacle for oscilllation in Plank"),
              1u);
    EXPECT_TRUE(object.GetComponentsInChildren<PatternWall>().empty());
    world.StepSeconds(0.5);
    // No draw is scripted, so the direction is open: half a second at 2 units per second ends
    // about 1 to the left or right, well inside the bounds.
    EXPECT_NE(object.GetTransform().GetPosition().x, 0.0f) << "it still slides";
}

} // namespace
