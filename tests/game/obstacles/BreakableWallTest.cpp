/*
 * Tests a wall of segments that sags under the balls it counts and bursts once their number
 * reaches its goal. Make instantiates the template, places it and calls Init, which lays the
 * segments. ReceiveBall then raises the count and moves the charge towards count over goal during
 * half a second, and the charge bends the segments and lowers the goal text. Reaching the goal, or
 * calling Explose directly, sends the segments flying for one second before they are destroyed.
 * Charge and flight advance with time, so the tests step the world between calls, and they script
 * or seed engine::Random before a burst to know its draws.
 */
#include "game/obstacles/BreakableWall.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SphereCollider3D.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/BallsWorld.h"
#include "game/obstacles/BreakableWallPart.h"
#include "game/obstacles/ObstacleTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vec3;

// Flat ends, one unit down in the middle: the wall's usual sag.
ObstacleData SagData() {
    ObstacleData data;
    // Between keys the curve is smooth, not straight: a quarter of the way across it is at -0.625,
    // not -0.5. The burst test relies on that value.
    data.BreakableWallCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, -1.0f}, {1.0f, 0.0f}});
    return data;
}

class BreakableWallTest : public ::testing::Test {
protected:
    // A wall as the level builder makes one: the template at its place, then Init.
    BreakableWall& Make(int goal, float width, Vec3 at = {}) {
        engine::GameObject& object = ObstacleTemplates::BreakableWall(SagData()).Instantiate();
        object.GetTransform().SetPosition(at);
        BreakableWall& wall = *object.GetComponent<BreakableWall>();
        wall.Init(goal, width, 1.0f);
        return wall;
    }

    // Raw pointers from the wall's handles, in order from left to right. They dangle once the
    // segments are destroyed, one second after a burst, so later checks go through the handles in
    // m_WallPartList.
    static std::vector<BreakableWallPart*> Parts(const BreakableWall& wall) {
        std::vector<BreakableWallPart*> parts;
        for (const auto& part : wall.m_WallPartList) {
            parts.push_back(part.Get());
        }
        return parts;
    }

    static Vec3 Position(const BreakableWallPart* part) {
        return part->GetTransform().GetPosition();
    }
    // Where the segment ends: its pivot plus its length along its x axis.
    static Vec3 End(const BreakableWallPart* part) {
        const engine::Transform& t = part->GetTransform();
        return t.GetPosition() + t.GetRight() * t.GetLocalScale().x;
    }
    // Local height, so the result does not depend on where the wall stands.
    static float TextY(const BreakableWall& wall) {
        return wall.m_TextGoal->GetTransform().GetLocalPosition().y;
    }
    static bool TextShown(const BreakableWall& wall) {
        return wall.m_TextGoal->GetGameObject().IsActiveInHierarchy();
    }

    BallsWorld m_World;
};

// A tolerance of 0 asks for exact equality, as the counting box checks do.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(BreakableWallTest, InitLaysOneUnitSegmentsEndToEndAcrossTheWidth) {
    const struct {
        float width;
        Vec3 at;
        int count;
    } cases[] = {{5.5f, {1.0f, -2.0f, 0.0f}, 5}, {1.0f, {0.0f, 3.0f, 0.0f}, 1}, {4.0f, {}, 4}};
    for (const auto& c : cases) {
        BreakableWall& wall = Make(15, c.width, c.at);
        const std::string name = "width " + std::to_string(c.width);
        EXPECT_EQ(wall.m_NbrPart, c.count) << name;
        EXPECT_FLOAT_EQ(wall.m_AmplitudeYMax, 0.2f * c.width) << name;
        EXPECT_EQ(wall.m_TextGoal->GetText(), "15") << name;
        EXPECT_FALSE(wall.m_WallPartObject->IsActiveSelf()) << name << ": the model is hidden";
        const std::vector<BreakableWallPart*> parts = Parts(wall);
        ASSERT_EQ(parts.size(), static_cast<std::size_t>(c.count)) << name;

        const float length = c.width / static_cast<float>(c.count);
        for (int i = 0; i < c.count; ++i) {
            const BreakableWallPart* part = parts[static_cast<std::size_t>(i)];
            const std::string at = name + " segment " + std::to_string(i);
            ASSERT_NE(part, nullptr) << at;
            EXPECT_TRUE(part->GetGameObject().IsActiveInHierarchy()) << at;
            EXPECT_EQ(part->GetTransform().GetParent(), &wall.GetTransform()) << at;
            ExpectNear(Position(part),
                       c.at + Vec3{-c.width / 2.0f + static_cast<float>(i) * length, 0.0f, 0.0f},
                       1e-5f, at);
            ExpectNear(part->GetTransform().GetLocalScale(), {length, 1.0f, 1.0f}, 1e-5f, at);
            // Only the wall's two outer ends go without a cap; one segment keeps its right one.
            EXPECT_EQ(part->m_BorderLeft->IsActiveSelf(), i != 0) << at;
            EXPECT_EQ(part->m_BorderRight->IsActiveSelf(), i != c.count - 1 || c.count == 1) << at;
        }
        ExpectNear(End(parts.back()), c.at + Vec3{c.width / 2.0f, 0.0f, 0.0f}, 1e-5f, name);
        // Three high and centred 1.5 up, the box reaches from the wall's own line to 3 above it,
        // so balls are counted above the wall and not below.
        const engine::BoxCollider3D& box = *wall.m_BoxCollider;
        ExpectNear(box.GetSize(), {c.width, 3.0f, 2.0f}, 0.0f, name + " counting box");
        ExpectNear(box.GetCenter(), {0.0f, 1.5f, 0.0f}, 0.0f, name + " counting box");
    }
}

TEST_F(BreakableWallTest, ChargeMovesTowardsEntriesOverGoalAndTheGoalBurstsAtOnce) {
    BreakableWall& wall = Make(4, 4.0f);
    // One ball of four each time: the charge heads for 1/4, 2/4 and 3/4, and the fourth ball is
    // left for the burst below.
    for (const float target : {0.25f, 0.5f, 0.75f}) {
        // The move starts from the present charge. For the first ball, 0.1 s of 0.5 s in sine-out
        // gives sin(0.2 x pi / 2) = 0.309, so the charge is about 0.25 x 0.309 = 0.077.
        const float before = wall.m_Charge;
        wall.ReceiveBall();
        m_World.StepSeconds(0.1);
        // A fifth of the way through 0.5 s, sine-out.
        EXPECT_NEAR(wall.m_Charge, before + (target - before) * std::sin(0.1f * engine::c_Pi),
                    0.01f)
            << target;
        // Brings the time to 0.55 s, past the end of the move, so the next ball starts from a
        // settled charge.
        m_World.StepSeconds(0.45);
        EXPECT_FLOAT_EQ(wall.m_Charge, target);
        EXPECT_FALSE(wall.m_IsExplosed);
    }
    // Taken before the last ball, as the positions the burst must start from.
    std::vector<Vec3> shape;
    for (const BreakableWallPart* part : Parts(wall)) {
        shape.push_back(Position(part));
    }
    // Zero offsets and angles keep the segments in place, so a jump back to the flat shape would
    // show. The twelve values are used up exactly if each of four segments draws three.
    engine::Random::Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    wall.ReceiveBall();
    EXPECT_EQ(wall.m_NbrBallsOnIt, 4);
    EXPECT_TRUE(wall.m_IsExplosed);
    EXPECT_FALSE(TextShown(wall));
    EXPECT_FALSE(engine::Random::HasScriptedDraws()) << "three draws for each of four segments";
    m_World.StepSeconds(0.3);
    EXPECT_EQ(wall.m_Charge, 0.75f) << "the burst stops the charge on its way to 1";
    // With no offset drawn, each segment stays where the charge had bent it.
    const std::vector<BreakableWallPart*> parts = Parts(wall);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ExpectNear(Position(parts[i]), shape[i], 1e-5f, "segment " + std::to_string(i));
    }
    // At charge 0.75 the middle has sunk 0.75 x 0.2 x 4 = 0.6, which proves that the shape
    // compared above was really bent.
    EXPECT_LT(shape[2].y, -0.5f) << "the burst starts from the bent shape";
}

TEST_F(BreakableWallTest, FullChargeSagsTheMiddleByAFifthOfTheWidthAndTheGoalRidesThere) {
    for (const float width : {4.0f, 6.0f}) {
        BreakableWall& wall = Make(10, width, {2.0f, 5.0f, 0.0f});
        // Sets the charge target directly, without balls, so the wall can be seen at full charge
        // without reaching its goal and bursting.
        wall.UpdateCharge(1.0f);
        m_World.StepSeconds(0.6);
        const std::vector<BreakableWallPart*> parts = Parts(wall);
        const std::string name = "width " + std::to_string(width);
        // A segment's pivot is its left end. Both widths give an even number of segments, so this
        // one starts exactly at the wall's centre, where the sag is deepest: segment 2 of 4, or 3
        // of 6.
        const BreakableWallPart* middle = parts[parts.size() / 2];
        EXPECT_NEAR(middle->GetTransform().GetLocalPosition().y, -0.2f * width, 1e-5f) << name;
        EXPECT_NEAR(wall.m_HauteurMin, -0.2f * width, 1e-5f) << name;
        EXPECT_NEAR(TextY(wall), -0.2f * width, 1e-5f) << name;
        EXPECT_EQ(wall.m_TextGoal->GetTransform().GetLocalPosition().x, 0.0f) << name;
        // Still one chain from the left end to the right end, ends held.
        ExpectNear(Position(parts.front()), {2.0f - width / 2.0f, 5.0f, 0.0f}, 1e-5f, name);
        // Bending moves the pivots to different heights, so each segment must turn and change its
        // length to meet the next one; a gap here would be a hole in the wall.
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            ExpectNear(End(parts[i]), Position(parts[i + 1]), 1e-4f,
                       name + " joint " + std::to_string(i));
        }
        ExpectNear(End(parts.back()), {2.0f + width / 2.0f, 5.0f, 0.0f}, 1e-4f, name);
        EXPECT_FLOAT_EQ(parts.front()->GetTransform().GetLocalScale().y, 1.0f) << name;

        // Less charge lifts the wall again, but the goal stays at the lowest point reached.
        wall.UpdateCharge(0.25f);
        m_World.StepSeconds(0.6);
        // A quarter of the charge is a quarter of the sag: 0.25 x 0.2 = 0.05 of the width. The
        // text keeps following m_HauteurMin, the lowest height so far.
        EXPECT_NEAR(middle->GetTransform().GetLocalPosition().y, -0.05f * width, 1e-5f) << name;
        EXPECT_NEAR(TextY(wall), -0.2f * width, 1e-5f) << name;
    }
}

TEST_F(BreakableWallTest, BurstFlingsEachSegmentByTheCurveAtItsPlaceAcrossTheWall) {
    // Segments 1 unit long from x - 2 (t = 0, 1/4, 1/2, 3/4 across the wall), wherever the wall
    // stands: a wall 3 to the right flings its pieces as one at the centre does.
    const struct {
        float x;
        // Expected strength of the fling for each segment, the depth of the curve at its t: its -1
        // in the middle counts as 1, and its 0 at the left end leaves segment 0 where it is.
        std::vector<float> coefs;
    } cases[] = {{0.0f, {0.0f, 0.625f, 1.0f, 0.625f}}, {3.0f, {0.0f, 0.625f, 1.0f, 0.625f}}};
    for (const auto& c : cases) {
        BreakableWall& wall = Make(10, 4.0f, {c.x, 0.0f, 0.0f});
        m_World.Step();
        // r1 in [-5, 5], r2 in [-10, 0], then the whole angle, for each segment in turn.
        engine::Random::Script({4, -8, 0, -2, -6, 0, 3, -10, 0, -5, -1, 0});
        const std::vector<Vec3> offsets = {{4, -8, 0}, {-2, -6, 0}, {3, -10, 0}, {-5, -1, 0}};
        const std::vector<BreakableWallPart*> parts = Parts(wall);
        std::vector<Vec3> start;
        for (const BreakableWallPart* part : parts) {
            start.push_back(Position(part));
        }
        wall.Explose();
        // Checked before any step, since the colliders must go off in the call to Explose and not
        // with the first frame of the flight.
        for (const BreakableWallPart* part : parts) {
            EXPECT_FALSE(part->m_Collider->IsEnabled()) << "the balls fall through at once";
        }
        m_World.StepSeconds(0.5);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // After 0.5 s of a linear one-second flight half the offset is covered. Segment 1
            // draws (-2, -6) with strength 0.625, so it has moved by (-0.625, -1.875).
            ExpectNear(Position(parts[i]), start[i] + offsets[i] * (0.5f * c.coefs[i]), 0.02f,
                       "x " + std::to_string(c.x) + " segment " + std::to_string(i));
        }
    }
}

TEST_F(BreakableWallTest, SegmentsGoOneSecondAfterTheBurstAndTheWallStays) {
    // A goal of 1 makes the first ball burst the wall.
    BreakableWall& wall = Make(1, 3.0f);
    m_World.Step();
    wall.ReceiveBall();
    ASSERT_TRUE(wall.m_IsExplosed);
    m_World.StepSeconds(0.95);
    // The list keeps its entries after the burst; a handle turns false when its segment is
    // destroyed.
    for (const auto& part : wall.m_WallPartList) {
        EXPECT_TRUE(part) << "still flying";
    }
    // Brings the time since the burst to 1.05 s, just past the end of the flight.
    m_World.StepSeconds(0.1);
    for (const auto& part : wall.m_WallPartList) {
        EXPECT_FALSE(part) << "gone after 1 s";
    }
    EXPECT_FALSE(wall.IsBeingDestroyed());
    EXPECT_FALSE(TextShown(wall));
}

TEST_F(BreakableWallTest, EntriesAfterTheBurstOnlyRaiseTheCount) {
    BreakableWall& wall = Make(2, 4.0f);
    wall.ReceiveBall();
    // Less than the half second of the charge move, so the second ball bursts the wall while the
    // first one's charge is still under way.
    m_World.StepSeconds(0.2);
    wall.ReceiveBall();
    ASSERT_TRUE(wall.m_IsExplosed);
    // Read after the burst, as the values that later balls and later time must leave alone.
    const float charge = wall.m_Charge;
    const float lowest = wall.m_HauteurMin;
    // A single value left as a trap: any further burst would draw it, so finding it still there at
    // the end shows that neither call below started one.
    engine::Random::Script({0.5f});
    wall.ReceiveBall();
    wall.Explose();
    m_World.StepSeconds(0.6);
    EXPECT_EQ(wall.m_NbrBallsOnIt, 3);
    EXPECT_EQ(wall.m_Charge, charge);
    EXPECT_EQ(wall.m_HauteurMin, lowest);
    EXPECT_TRUE(engine::Random::HasScriptedDraws()) << "no second burst";
}

TEST_F(BreakableWallTest, HoldsTheBallsOnItUntilItBurstsThenLetsThemFall) {
    // A goal of 100 is far beyond three balls. Three entries make a charge of 0.03 and a sag of
    // 0.03 x 0.2 x 5 = 0.03, so the wall stays nearly flat while it holds them.
    BreakableWall& wall = Make(100, 5.0f, {0.0f, -20.0f, 0.0f});
    m_World.GetEngine().GetPhysics2D().SetGravity({0.0f, -20.0f});
    // Near both ends and in the middle.
    std::vector<Ball*> balls;
    for (const float x : {-2.1f, 0.0f, 2.1f}) {
        balls.push_back(&m_World.SpawnOne({x, -18.0f, 0.0f}));
    }
    m_World.StepSeconds(1.5);
    for (const Ball* ball : balls) {
        EXPECT_GT(ball->GetTransform().GetPosition().y, -19.6f) << "resting on the wall";
    }
    // Burst by hand, as the goal is not reached.
    wall.Explose();
    m_World.StepSeconds(1.0);
    for (const Ball* ball : balls) {
        EXPECT_LT(ball->GetTransform().GetPosition().y, -21.0f) << "fallen through";
    }
}

TEST_F(BreakableWallTest, CountsEveryEntryOfABallIntoTheBoxAboveIt) {
    BreakableWall& wall = Make(10, 4.0f, {0.0f, -20.0f, 0.0f});
    Ball& ball = m_World.SpawnOne({0.0f, -10.0f, 0.0f});
    // Placed inside the counting box, which spans y from -20 to -17 here, so it would be counted
    // if the wall did not tell balls from other objects.
    engine::GameObject& stranger = engine::GameObject::Create("NotABall");
    stranger.AddComponent<engine::SphereCollider3D>(0.5f);
    stranger.GetTransform().SetPosition({1.0f, -18.5f, 0.0f});
    m_World.Step(2);
    EXPECT_EQ(wall.m_NbrBallsOnIt, 0) << "only balls count";

    // In, out above the box, and back in: two entries.
    for (const float y : {-18.5f, -15.0f, -18.0f, -17.5f}) {
        // The box ends at y = -17: -18.5 enters, -15 leaves, -18 enters again, and -17.5 is a move
        // within the box that must not count. Two steps after each move let the physics notice it.
        ball.GetTransform().SetPosition({-1.0f, y, 0.0f});
        m_World.Step(2);
    }
    EXPECT_EQ(wall.m_NbrBallsOnIt, 2);
    EXPECT_GT(wall.m_Charge, 0.0f);
}

TEST(BreakableWallPart, ExploseFliesTurnsAndShrinksForOneSecond) {
    BallsWorld world;
    BreakableWall& wall =
        *ObstacleTemplates::BreakableWall(SagData()).Instantiate().GetComponent<BreakableWall>();
    // Width 1 gives a single segment, so the script below serves that segment's three draws.
    wall.Init(10, 1.0f, 1.0f);
    BreakableWallPart& part = *wall.m_WallPartList.at(0);
    world.Step();
    const Vec3 start = part.GetTransform().GetPosition();
    engine::Random::Script({2.0f, -4.0f, 90.0f});
    // The strength scales the offset and not the angle: (2, -4) becomes (1, -2), half of which is
    // covered after 0.5 s, while the turn is halfway to the full 90 degrees.
    part.Explose(0.5f);
    EXPECT_FALSE(part.m_Collider->IsEnabled());
    world.StepSeconds(0.5);
    const engine::Transform& t = part.GetTransform();
    ExpectNear(t.GetPosition(), start + Vec3{0.5f, -1.0f, 0.0f}, 0.02f, "linear, halfway");
    EXPECT_NEAR(t.GetEulerAngles().z, 45.0f, 1.0f);
    // Sine-out: 1 - sin(pi / 4) of the size is left halfway.
    EXPECT_NEAR(t.GetLocalScale().y, 1.0f - std::sin(engine::c_Pi / 4.0f), 0.02f);
    // A handle instead of the reference `part`, because it can still be asked after the segment is
    // destroyed.
    engine::Handle<BreakableWallPart> handle = &part;
    world.StepSeconds(0.45);
    EXPECT_TRUE(handle);
    // The total is now 1.05 s, just past the one-second flight.
    world.StepSeconds(0.1);
    EXPECT_FALSE(handle);
}

// The angle in (-180, 180].
float Wrapped(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction below is
    // enough: 270 becomes -90, and -180 becomes 180.
    degrees = std::fmod(degrees, 360.0f);
    return degrees > 180.0f ? degrees - 360.0f : degrees <= -180.0f ? degrees + 360.0f : degrees;
}

TEST(BreakableWallPart, BurstDrawsOffsetThenWholeAngleForEachSegmentInTurn) {
    BallsWorld world;
    ObstacleData data;
    // The same depth of 1 all along the wall, so every segment, the outer ones included, flies by
    // its full drawn offset and can be compared with its draws.
    data.BreakableWallCurve = engine::AnimationCurve({{0.0f, -1.0f}, {1.0f, -1.0f}});
    BreakableWall& wall =
        *ObstacleTemplates::BreakableWall(data).Instantiate().GetComponent<BreakableWall>();
    wall.Init(10, 6.0f, 1.0f);
    world.Step();
    // The draws the burst is to make, from the same seed: x in [-5, 5], y in [-10, 0], a whole
    // angle in [-360, 360).
    engine::Random::Seed(77);
    struct Draws {
        float r1, r2;
        int k;
    };
    std::vector<Draws> draws;
    // Six segments for a width of 6. The draws must be made in the burst's own order, since one
    // swapped or extra call would shift all the values after it.
    for (int i = 0; i < 6; ++i) {
        const float r1 = engine::Random::Range(-5.0f, 5.0f);
        const float r2 = engine::Random::Range(-10.0f, 0.0f);
        draws.push_back({r1, r2, engine::Random::Range(-360, 360)});
    }
    // Seeding again rewinds the sequence, so the burst receives the values just recorded.
    engine::Random::Seed(77);
    std::vector<Vec3> start;
    for (const auto& part : wall.m_WallPartList) {
        start.push_back(part->GetTransform().GetPosition());
    }
    wall.Explose();
    world.StepSeconds(0.5);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const engine::Transform& t = wall.m_WallPartList[i]->GetTransform();
        const std::string name = "segment " + std::to_string(i);
        ExpectNear(t.GetPosition(), start[i] + Vec3{draws[i].r1, draws[i].r2, 0.0f} * 0.5f, 0.02f,
                   name);
        // Halfway along the shortest turn from flat: half a degree tells one whole angle from
        // the next.
        EXPECT_NEAR(Wrapped(t.GetEulerAngles().z), Wrapped(static_cast<float>(draws[i].k)) / 2.0f,
                    0.2f)
            << name << " to " << draws[i].k;
    }
}

} // namespace
