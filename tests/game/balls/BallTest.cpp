/*
 * Follows a Ball through one life in the pool and into the next: made, grown in, thrown,
 * teleported, held in a bucket, released, lost or parked. Most tests spawn a ball in a fresh
 * BallsWorld, put it into a state by setting its fields or calling one method, step the world for
 * a set time, and read its pool state, physics body and scale. Where a ball's value matters, the
 * game's ledger shows whether it was lost. Timed effects are checked shortly before and shortly
 * after they are due.
 */
#include "BallsWorld.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/balls/BallBucket.h"
#include "game/balls/BallBucketTemplate.h"
#include "game/balls/FinalBallBucket.h"

#include <gtest/gtest.h>

namespace {

// Everything one life can change is changed before the ball is parked, so a field that the reset
// leaves out shows up in the second life. The pool holds a single ball, which makes sure the same
// object comes back.
TEST(Ball, RecycledBallStartsItsNextLifeFresh) {
    BallsWorld world(TestTier(1, 1, 0.05f));
    Ball& ball = world.SpawnOne();
    ball.BallValue(7);
    // Empty entries will do, since only the length of the two lists is checked after the reset.
    ball.BallBucketsHitList().emplace_back(nullptr);
    ball.ObstacleHitList().emplace_back(nullptr);
    ball.Arrive();
    ball.TeleportMe({0.0f, 5.0f, 0.0f}, {2.0f, 2.0f}, 0.0f);
    // Ten seconds of flight cannot end before the ball is removed, so it goes back to the pool
    // with its collider off and a teleport still running.
    ball.ThrowMe({3.0f, 0.0f, 0.0f}, 10.0f);
    world.Balls().RemoveBall(ball);

    Ball& again = world.SpawnOne();
    ASSERT_EQ(&again, &ball) << "a pool of one hands out the same ball";
    EXPECT_EQ(again.BallValue(), 1);
    EXPECT_TRUE(again.BallBucketsHitList().empty());
    EXPECT_FALSE(again.HasArrived()) << "counted by the final bucket in its last life only";
    EXPECT_TRUE(again.ObstacleHitList().empty());
    EXPECT_FALSE(again.m_IsAlreadyTeleported);
    EXPECT_FALSE(again.m_IsInside);
    EXPECT_TRUE(again.m_Collider->IsEnabled()) << "a throw cut short must not leave it off";
    EXPECT_EQ(again.m_Rigidbody->GetType(), engine::Rigidbody2D::Type::Dynamic);
    // Time for a leftover teleport tween to show itself by changing the scale.
    world.StepSeconds(0.3);
    EXPECT_EQ(again.GetTransform().GetLocalScale().x, 1.0f) << "no teleport tween left over";
}

// The limit itself is still on the screen: at a half width of 10, a ball at 10.0 or -10.0 stays
// and one at 10.01 or -10.01 is parked.
TEST(Ball, LeavingTheScreenSidewaysParksIt) {
    const struct {
        float x;
        bool parked;
    } cases[] = {{10.01f, true}, {10.0f, false}, {-10.0f, false}, {-10.01f, true}, {0.0f, false}};
    for (const auto& c : cases) {
        BallsWorld world;
        Ball& ball = world.SpawnOne();
        ball.m_ScreenWidth = 10.0f;
        ball.GetTransform().SetPosition({c.x, 0.0f, 0.0f});
        world.Step();
        EXPECT_EQ(ball.PoolObjectState() == Ball::State::ReadyToEnable, c.parked) << c.x;
        EXPECT_EQ(world.InUse(), c.parked ? 0 : 1) << c.x;
    }
}

// Off the screen sideways, or out of the bottom of the level (through the burst final bucket):
// back to the pool, its value lost to the level unless the final bucket counted it.
TEST(Ball, LeavingTheLevelParksItAndLosesItsValueUnlessItArrived) {
    // One row leaves sideways and two leave through the bottom at -100. The arrived ball is parked
    // like the others but loses nothing, because its value has already been counted. The last row
    // stops one unit short of the bottom and stays in play.
    const struct {
        engine::Vec3 at;
        bool arrived;
        int lost;
    } cases[] = {{{11.0f, 0.0f, 0.0f}, false, 3},
                 {{0.0f, -101.0f, 0.0f}, false, 3},
                 {{0.0f, -101.0f, 0.0f}, true, 0},
                 {{0.0f, -99.0f, 0.0f}, false, 0}};
    for (const auto& c : cases) {
        BallsWorld world;
        Ball& ball = world.SpawnOne();
        ball.m_ScreenWidth = 10.0f;
        ball.m_LevelBottom = -100.0f;
        ball.BallValue(3);
        if (c.arrived) {
            ball.Arrive();
        }
        ball.GetTransform().SetPosition(c.at);
        world.Step();
        const bool parked = c.at.x > 10.0f || c.at.y < -100.0f;
        EXPECT_EQ(ball.PoolObjectState() == Ball::State::ReadyToEnable, parked) << c.at.y;
        EXPECT_EQ(world.Game().Ledger().Lost(), c.lost) << c.at.y;
    }
}

// A ball that can go no further leaves the level: at rest for four seconds, or still on its way
// thirty seconds after it was made. It shrinks away, its value lost to the level; a ball held in
// a bucket or counted by the final bucket is left alone.
TEST(Ball, ABallThatCanGoNoFurtherLeavesAndItsValueIsLost) {
    // A speed of 0.05 still counts as rest, so the creeping ball leaves after c_RestSeconds. At
    // 0.5 the ball counts as moving, and only the limit on its whole life ends it.
    const struct {
        const char* name;
        engine::Vec2 velocity; // gravity is off: the ball keeps it
        bool inside;
        bool arrived;
        double leavesAfter; // 0: stays
    } cases[] = {{"at rest", {0.0f, 0.0f}, false, false, Ball::c_RestSeconds},
                 {"creeping", {0.0f, 0.05f}, false, false, Ball::c_RestSeconds},
                 {"drifting", {0.0f, 0.5f}, false, false, Ball::c_MaxLifeSeconds},
                 {"in a bucket", {0.0f, 0.0f}, true, false, 0.0},
                 {"arrived", {0.0f, 0.0f}, false, true, 0.0}};
    for (const auto& c : cases) {
        BallsWorld world;
        Ball& ball = world.SpawnOne();
        ball.BallValue(3);
        ball.m_IsInside = c.inside;
        if (c.arrived) {
            ball.Arrive();
        }
        ball.m_Rigidbody->SetVelocity(c.velocity);
        // Balls that should stay are watched for the longest limit, so neither of the two timers
        // can pass unnoticed.
        const double until = c.leavesAfter > 0.0 ? c.leavesAfter : Ball::c_MaxLifeSeconds;
        // The checks fall 0.1 seconds before and 0.1 seconds after the limit, which leaves room
        // for the frame on which it is noticed.
        world.StepSeconds(until - 0.1);
        EXPECT_FALSE(ball.IsLeaving()) << c.name << ": not yet";
        world.StepSeconds(0.2);
        EXPECT_EQ(ball.IsLeaving(), c.leavesAfter > 0.0) << c.name;
        // The value is lost as soon as the ball starts to leave, not when it reaches the pool
        // after shrinking.
        EXPECT_EQ(world.Game().Ledger().Lost(), c.leavesAfter > 0.0 ? 3 : 0) << c.name;
        if (c.leavesAfter > 0.0) {
            // It stops where it is and touches nothing while it shrinks away.
            EXPECT_FALSE(ball.m_Collider->IsEnabled()) << c.name;
            EXPECT_EQ(ball.m_Rigidbody->GetVelocity(), engine::Vec2{}) << c.name;
        }
        world.StepSeconds(Ball::c_LeaveDuration);
        EXPECT_EQ(ball.PoolObjectState() == Ball::State::ReadyToEnable, c.leavesAfter > 0.0)
            << c.name << ": back in the pool once it has shrunk away";
        // Zero for a ball that has left and for one that has arrived. Only the ball in a bucket
        // still holds its 3 for the level.
        EXPECT_EQ(world.Game().RestingValue(), c.leavesAfter > 0.0 || c.arrived ? 0 : 3)
            << c.name << ": a leaving ball is no longer the level's";
    }
}

// What holds a step open: a ball on its way down, not one at rest, held in a bucket or
// already counted by the final bucket.
TEST(Ball, IsFallingWhileItMovesOrFliesWithItsColliderOff) {
    // Sideways movement at 0.4 is too slow to count as falling. The thrown ball counts at no speed
    // at all, because its collider is off. Being inside a bucket or having arrived overrides a
    // downward speed of 3.
    const struct {
        const char* name;
        engine::Vec2 velocity;
        bool colliderOff;
        bool inside;
        bool arrived;
        bool falling;
    } cases[] = {{"falling", {0.0f, -3.0f}, false, false, false, true},
                 {"creeping", {0.4f, 0.0f}, false, false, false, false},
                 {"resting", {0.0f, 0.0f}, false, false, false, false},
                 {"thrown", {0.0f, 0.0f}, true, false, false, true},
                 {"in a bucket", {0.0f, -3.0f}, false, true, false, false},
                 {"arrived", {0.0f, -3.0f}, false, false, true, false}};
    for (const auto& c : cases) {
        BallsWorld world;
        Ball& ball = world.SpawnOne();
        ball.m_Rigidbody->SetVelocity(c.velocity);
        ball.m_Collider->SetEnabled(!c.colliderOff);
        ball.m_IsInside = c.inside;
        if (c.arrived) {
            ball.Arrive();
        }
        EXPECT_EQ(ball.IsFalling(), c.falling) << c.name;
    }
}

TEST(Ball, TakesTheLevelsHalfScreenWidthOnItsFirstFrame) {
    BallsWorld world;
    // Set before the ball is spawned, since the ball reads the level's value on its first frame.
    LevelManager::Instance()->HalfScreenWidth(6.5f);
    Ball& ball = world.SpawnOne();
    world.Step();
    EXPECT_EQ(ball.m_ScreenWidth, 6.5f);
}

TEST(Ball, TeleportsOnceToTheMirroredPlaceOfTheGoal) {
    // The exits fit a goal at (4, -10) that is 2 wide and 3 high. Half the width times coef gives
    // x = 4 + 1 = 5 or 4 - 1 = 3. The height is -10.5 plus 3 times the draw, so a draw of 0.5
    // gives -9 and one of -0.5 gives -12.
    const struct {
        float coef;
        float draw;
        engine::Vec3 exit;
    } cases[] = {{1.0f, 0.5f, {5.0f, -9.0f, 0.0f}},
                 {1.0f, -0.5f, {5.0f, -12.0f, 0.0f}},
                 {-1.0f, 0.0f, {3.0f, -10.5f, 0.0f}}};
    for (const auto& c : cases) {
        BallsWorld world;
        Ball& ball = world.SpawnOne();
        // Outlasts the grow-in of a new ball, so the collider and scale checks below see the
        // teleport alone.
        world.StepSeconds(0.4);
        // Fixes the next random draw, so the exit height can be worked out in advance.
        engine::Random::Script({c.draw});
        ball.TeleportMe({4.0f, -10.0f, 0.0f}, {2.0f, 3.0f}, c.coef);
        EXPECT_FALSE(ball.m_Collider->IsEnabled());
        EXPECT_EQ(ball.m_Rigidbody->GetType(), engine::Rigidbody2D::Type::Kinematic);
        world.StepSeconds(0.1);
        EXPECT_LT(ball.GetTransform().GetLocalScale().x, 1.0f) << "shrinking";
        // 0.35 seconds after the start, the shrink, the jump and the growing back are all over,
        // and the body is dynamic again with its collider on.
        world.StepSeconds(0.25);
        const engine::Vec3 at = ball.GetTransform().GetPosition();
        EXPECT_NEAR(at.x, c.exit.x, 1e-4f);
        EXPECT_NEAR(at.y, c.exit.y, 1e-4f);
        EXPECT_TRUE(ball.m_Collider->IsEnabled());
        EXPECT_EQ(ball.m_Rigidbody->GetType(), engine::Rigidbody2D::Type::Dynamic);
        EXPECT_NEAR(ball.GetTransform().GetLocalScale().x, 1.0f, 1e-4f) << "grown back";

        // A goal far away at x = 40 makes a second teleport impossible to miss. The ball has to
        // stay at the exit of the first.
        ball.TeleportMe({40.0f, 0.0f, 0.0f}, {2.0f, 3.0f}, 0.0f);
        world.StepSeconds(0.4);
        EXPECT_NEAR(ball.GetTransform().GetPosition().x, c.exit.x, 1e-4f) << "only once a life";
    }
}

TEST(Ball, ThrowFliesWithoutItsColliderForTheTiming) {
    BallsWorld world;
    Ball& ball = world.SpawnOne();
    ball.ThrowMe({2.0f, 5.0f, 9.0f}, 0.4f);
    // The throw is given as three numbers, but the body moves in two, so the 9 for z is dropped.
    EXPECT_EQ(ball.m_Rigidbody->GetVelocity(), (engine::Vec2{2.0f, 5.0f}));
    // The flight lasts 0.4 seconds: the collider is still off at 0.35 and back on at 0.45.
    world.StepSeconds(0.35);
    EXPECT_FALSE(ball.m_Collider->IsEnabled());
    world.StepSeconds(0.1);
    EXPECT_TRUE(ball.m_Collider->IsEnabled());
}

TEST(Ball, ColliderGrowsInOverThreeTenthsOfASecond) {
    BallsWorld world;
    Ball& ball = world.SpawnOne();
    EXPECT_LT(ball.m_Collider->GetRadius(), 0.1f);
    world.StepSeconds(0.15);
    // Halfway through the 0.3 seconds the radius is about 0.25. The tolerance of 0.03 allows for
    // the frame on which the tween is read.
    EXPECT_NEAR(ball.m_Collider->GetRadius(), 0.25f, 0.03f);
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ball.m_Collider->GetRadius(), Ball::c_RadiusCollider);
    EXPECT_FLOAT_EQ(ball.m_RadiusCollider, Ball::c_RadiusCollider);
}

// The grow-in rebuilds the ball's shape as its radius changes; once grown, a ball at rest or
// falling keeps its shape and rebuilds nothing.
TEST(Ball, GrownBallRebuildsNoShape) {
    BallsWorld world;
    Ball& ball = world.SpawnOne();
    // The count only ever adds up, so the test compares differences: more than five rebuilds
    // during the grow-in, then none in the following two seconds.
    const unsigned atStart = ball.m_Collider->GetShapeBuildCount();
    world.StepSeconds(Ball::c_ScaleInDuration + 0.05);
    const unsigned grown = ball.m_Collider->GetShapeBuildCount();
    EXPECT_GT(grown - atStart, 5u) << "the grow-in reshapes the ball as it grows";
    world.StepSeconds(2.0);
    EXPECT_EQ(ball.m_Collider->GetShapeBuildCount(), grown);
}

TEST(Ball, NewBallDrawsNoTrailForHalfASecond) {
    BallsWorld world;
    Ball& ball = world.SpawnOne();
    EXPECT_FALSE(ball.m_Trail[0]->IsEnabled());
    world.StepSeconds(0.4);
    EXPECT_FALSE(ball.m_Trail[0]->IsEnabled());
    world.StepSeconds(0.15);
    EXPECT_TRUE(ball.m_Trail[0]->IsEnabled());
}

TEST(Ball, FeverOffLeavesOnlyTheFirstTrailAndTheNormalColour) {
    BallsWorld world;
    Ball& ball = world.SpawnOne();
    // Two trails are added to the one the ball starts with, so that there are some to be switched
    // off.
    for (int i = 0; i < 2; ++i) {
        ball.m_Trail.emplace_back(&ball.GetGameObject().AddComponent<engine::TrailRenderer>());
    }
    // The first colour is the normal one and the second the fever one. The renderer starts on the
    // second, so the check sees a real change back.
    ball.m_ColorFever = {engine::Color::Hex(0x123456), engine::Color::Hex(0xFF0000)};
    ball.m_Renderer.front()->SetColor(engine::Color::Hex(0xFF0000));

    ball.MakeMeInsideFinalBucket();

    EXPECT_TRUE(ball.m_Trail[0]->IsEnabled());
    EXPECT_FALSE(ball.m_Trail[1]->IsEnabled());
    EXPECT_FALSE(ball.m_Trail[2]->IsEnabled());
    EXPECT_EQ(ball.m_Renderer.front()->GetColor(), engine::Color::Hex(0x123456));
    EXPECT_EQ(ball.PoolObjectState(), Ball::State::Enabled) << "still in use";
    EXPECT_EQ(ball.m_Rigidbody->GetType(), engine::Rigidbody2D::Type::Dynamic);
}

// Setting the state the ball already has must not raise the event, or a listener that keeps count
// would count the same ball twice. The event passes the new state first and the old one second.
TEST(Ball, SettingTheSameStateTwiceRaisesOnce) {
    BallsWorld world;
    Ball& ball = world.SpawnOne();
    std::vector<std::pair<Ball::State, Ball::State>> changes;
    ball.OnPoolObjectStateChanged.Add(
        [&](Orrery::Experimental::Poolable<Ball>&, Ball::State now, Ball::State before) {
            changes.emplace_back(now, before);
        });
    ball.PoolObjectState(Ball::State::ReadyToEnable);
    ball.PoolObjectState(Ball::State::ReadyToEnable);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, Ball::State::ReadyToEnable);
    EXPECT_EQ(changes[0].second, Ball::State::Enabled);
}

TEST(Ball, InsideABucketItHidesAndCannotRise) {
    BallsWorld world;
    engine::GameObject& bucketObject = BallBucketTemplate::Make().Instantiate();
    BallBucket& bucket = *bucketObject.GetComponent<BallBucket>();
    Ball& ball = world.SpawnOne({1.0f, 2.0f, 0.0f});
    ball.MakeMeInsideBucket(bucket);
    EXPECT_FALSE(ball.GetGameObject().IsActiveSelf());
    EXPECT_EQ(ball.m_Rigidbody->GetType(), engine::Rigidbody2D::Type::Kinematic);
    EXPECT_EQ(ball.GetTransform().GetParent(), &bucket.GetTransform());
    // The ball gets a new parent but keeps its place in the world.
    EXPECT_EQ(ball.GetTransform().GetPosition(), (engine::Vec3{1.0f, 2.0f, 0.0f}));

    // Shown again by hand so that the next frame can act on it. The upward speed of 4 must be gone
    // after one step.
    ball.GetGameObject().SetActive(true);
    ball.m_Rigidbody->SetVelocity({1.0f, 4.0f});
    world.Step();
    EXPECT_EQ(ball.m_Rigidbody->GetVelocity().y, 0.0f);
}

TEST(Ball, ReleaseSlidesBetweenTheMarkersThenFallsFree) {
    BallsWorld world;
    engine::GameObject& start = engine::GameObject::Create("Start");
    start.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    engine::GameObject& end = engine::GameObject::Create("End");
    end.GetTransform().SetPosition({4.0f, 1.0f, 0.0f});
    // The holder stands away from the origin, so a position taken relative to the parent would
    // differ from the marker's place in the world.
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    holder.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    Ball& ball = world.SpawnOne();
    // Puts the ball by hand into the state of one held in a bucket: parented, hidden and marked as
    // inside. ReleaseMe has to undo all three.
    ball.GetTransform().SetParent(&holder.GetTransform());
    ball.GetGameObject().SetActive(false);
    ball.m_IsInside = true;

    ball.ReleaseMe(start.GetTransform(), end.GetTransform());
    EXPECT_TRUE(ball.GetGameObject().IsActiveSelf());
    EXPECT_EQ(ball.GetTransform().GetPosition(), (engine::Vec3{2.0f, 0.0f, 0.0f}));
    // Covers the whole slide. The ball is left without speed at the end marker, so its position
    // can be compared exactly.
    world.StepSeconds(0.3);
    EXPECT_NEAR(ball.GetTransform().GetPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 1.0f, 1e-4f);
    EXPECT_EQ(ball.GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(ball.m_IsInside);
    EXPECT_EQ(ball.m_Rigidbody->GetType(), engine::Rigidbody2D::Type::Dynamic);
}

} // namespace

// A poured ball leaves the spout at the velocity it was given (the spout's), and a ball back
// from the pool leaves at rest again.
TEST(Ball, ReleaseLeavesAtTheReleaseVelocityUntilTheBallIsReset) {
    BallsWorld world;
    engine::GameObject& start = engine::GameObject::Create("Start");
    engine::GameObject& end = engine::GameObject::Create("End");
    end.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    Ball& ball = world.SpawnOne();
    // Both passes use the same ball and give it the same velocity. The second also calls Reset,
    // which must clear what was given, so that ball ends its slide at rest.
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "given a velocity");
        ball.SetReleaseVelocity({0.3f, -9.0f});
        if (reset) {
            ball.Reset();
        }
        ball.ReleaseMe(start.GetTransform(), end.GetTransform());
        // The velocity is read after the slide, since that is when the ball becomes free and takes
        // it on.
        world.StepSeconds(0.3);
        const engine::Vec2 v = ball.m_Rigidbody->GetVelocity();
        EXPECT_NEAR(v.x, reset ? 0.0f : 0.3f, 1e-3f);
        EXPECT_NEAR(v.y, reset ? 0.0f : -9.0f, 1e-3f);
    }
}
