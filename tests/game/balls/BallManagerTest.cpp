/*
 * Checks how BallManager turns queued requests into balls without passing its budget. RequestBall
 * accepts a request only while balls in use plus requests waiting stay below the tier's limit.
 * Cron, run at a fixed interval or called directly by a test, then takes requests in order, makes
 * the balls and runs their callbacks, up to a set number per tick. RemoveBall gives a place back,
 * and CancelRequests empties the queue. The remaining tests cover collision layers, the spout's
 * velocity and the search for the lowest falling ball.
 */
#include "BallsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

TEST(BallManager, WakesWithTheTierBudgetAndEveryBallParked) {
    // The three numbers are the ball budget, the most balls made in one tick and the seconds
    // between ticks. The later tests choose them to make their own limit easy to reach.
    BallsWorld world(TestTier(40, 7, 0.05f));
    BallManager& balls = world.Balls();
    EXPECT_EQ(balls.StartPoolSize, 40);
    EXPECT_EQ(balls.m_MaxPoolSize, 40);
    EXPECT_EQ(balls.m_MaxBallPerFrame, 7);
    EXPECT_EQ(balls.m_Pool->ReadyToEnableObjects().size(), 40u);
    EXPECT_EQ(world.InUse(), 0);
    EXPECT_EQ(balls.NbBallToRequest(), 40);
}

// 25 requests at 10 a tick must come out as 10, 10 and 5. The count in use is watched frame by
// frame, and only frames where it changes are noted, so frames between ticks leave no zeros in the
// list.
TEST(BallManager, TicksMakeAtMostTheirShareOfQueuedRequests) {
    BallsWorld world(TestTier(100, 10, 0.1f));
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(world.Balls().RequestBall(BallRequest({0.0f, 0.0f, 0.0f})));
    }
    // The balls made at each tick, in order, seen frame by frame.
    std::vector<int> madePerTick;
    int last = 0;
    // The limit of 60 frames ends the loop if the balls never come, so a failure shows as a wrong
    // list and not as a hang.
    for (int frame = 0; frame < 60 && last < 25; ++frame) {
        world.Step();
        if (world.InUse() != last) {
            madePerTick.push_back(world.InUse() - last);
            last = world.InUse();
        }
    }
    EXPECT_EQ(madePerTick, (std::vector<int>{10, 10, 5}));
    EXPECT_EQ(world.Balls().m_NbBallRequested, 0);
}

TEST(BallManager, TicksComeEveryCronFrequencySeconds) {
    BallsWorld world(TestTier(100, 1, 0.25f));
    for (int i = 0; i < 3; ++i) {
        world.Balls().RequestBall(BallRequest({}));
    }
    // Lines the clock up with a tick first. From there 0.2 seconds is short of the 0.25 interval,
    // and 0.26 is just past it.
    ASSERT_TRUE(world.StepUntil([&] { return world.InUse() == 1; }, 30));
    world.StepSeconds(0.2);
    EXPECT_EQ(world.InUse(), 1);
    world.StepSeconds(0.06);
    EXPECT_EQ(world.InUse(), 2);
}

TEST(BallManager, RefusesRequestsBeyondTheBudget) {
    BallsWorld world(TestTier(100, 20, 0.05f));
    std::vector<Ball*> balls = world.Spawn(100);
    ASSERT_EQ(world.InUse(), 100);
    EXPECT_EQ(world.Balls().NbBallToRequest(), 0);
    bool called = false;
    EXPECT_FALSE(world.Balls().RequestBall(BallRequest({}, [&](Ball&) { called = true; })));

    world.Balls().RemoveBall(*balls[0]);
    // One ball removed frees exactly one place: the first request takes it while still waiting,
    // and the second is refused.
    EXPECT_TRUE(world.Balls().RequestBall(BallRequest({})));
    EXPECT_FALSE(world.Balls().RequestBall(BallRequest({})));
    world.Step(10);
    EXPECT_FALSE(called) << "a refused request is dropped";
}

TEST(BallManager, WaitingRequestsCountAgainstTheBudget) {
    BallsWorld world(TestTier(100, 20, 0.05f));
    // 98 balls in use and two requests waiting make 100, so the third request is over the budget
    // although two balls do not exist yet.
    world.Spawn(98);
    EXPECT_TRUE(world.Balls().RequestBall(BallRequest({})));
    EXPECT_TRUE(world.Balls().RequestBall(BallRequest({})));
    EXPECT_FALSE(world.Balls().RequestBall(BallRequest({})));
}

TEST(BallManager, DealsBallsOverTheFourLayersInTurn) {
    BallsWorld world;
    std::vector<Ball*> balls = world.Spawn(5);
    std::vector<int> layers;
    for (Ball* ball : balls) {
        layers.push_back(ball->GetGameObject().GetLayer());
    }
    // The fifth ball starts the round again at 13. Spreading balls over layers is what lets
    // ReduceCollision switch off a share of the ball contacts.
    EXPECT_EQ(layers, (std::vector<int>{13, 14, 15, 9, 13}));
}

TEST(BallManager, MakesEachBallFreshPlacedScaledAndCounted) {
    QualityConfig tier = TestTier();
    tier.BallRadius = 1.25f;
    BallsWorld world(tier);
    const int before = world.Game().NbActiveBall();
    world.Balls().RequestBall(BallRequest({3.0f, -4.0f, 0.0f}));
    int calls = 0;
    Ball* made = nullptr;
    world.Balls().RequestBall(BallRequest({-1.0f, 2.0f, 0.0f}, [&](Ball& ball) {
        ++calls;
        made = &ball;
    }));
    // Called directly, so the tick runs without a frame passing and the balls are read exactly as
    // they were made.
    world.Balls().Cron();

    EXPECT_EQ(world.Game().NbActiveBall(), before + 2) << "with or without a callback";
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(made->GetTransform().GetPosition(), (engine::Vec3{-1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(made->GetTransform().GetLocalScale(), (engine::Vec3{1.25f, 1.25f, 1.25f}));
    EXPECT_EQ(made->m_Radius, 1.25f);
    EXPECT_EQ(made->PoolObjectState(), Ball::State::Enabled);
    EXPECT_EQ(made->GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(made->GetGameObject().IsActiveInHierarchy());
}

// A request leaves the queue before its callback runs, so the callbacks see 2, 1 and 0 still
// waiting. If it left afterwards, the last callback would still see one.
TEST(BallManager, QueueReadsEmptyAsSoonAsTheLastRequestIsTaken) {
    BallsWorld world;
    std::vector<int> waitingSeen;
    for (int i = 0; i < 3; ++i) {
        world.Balls().RequestBall(BallRequest(
            {}, [&](Ball&) { waitingSeen.push_back(world.Balls().NbBallRequested()); }));
    }
    world.Balls().Cron();
    EXPECT_EQ(waitingSeen, (std::vector<int>{2, 1, 0}));
}

// With a budget of 3, the ball whose callback is running already counts as in use. Its first two
// requests fill the budget and the third is refused. Both accepted ones are served before the same
// Cron call returns, so the queue grows while it is being worked through.
TEST(BallManager, RequestFromACallbackIsServedLaterInTheSameTickWithinBudget) {
    BallsWorld world(TestTier(3, 10, 0.1f));
    std::vector<bool> accepted;
    world.Balls().RequestBall(BallRequest({}, [&](Ball&) {
        accepted.push_back(world.Balls().RequestBall(BallRequest({})));
        accepted.push_back(world.Balls().RequestBall(BallRequest({})));
        accepted.push_back(world.Balls().RequestBall(BallRequest({})));
    }));
    world.Balls().Cron();
    EXPECT_EQ(accepted, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(world.InUse(), 3);
}

TEST(BallManager, ReduceCollisionSwitchesOnlySameLayerPairs) {
    BallsWorld world;
    engine::Physics2D& physics = world.GetEngine().GetPhysics2D();
    world.Balls().ReduceCollision(true);
    for (int layer : {9, 13, 14, 15}) {
        EXPECT_FALSE(physics.GetLayerCollision(layer, layer)) << layer;
        // Layer 0 stands for the rest of the level: balls must go on hitting it while balls of one
        // layer pass through each other.
        EXPECT_TRUE(physics.GetLayerCollision(layer, 0)) << layer;
    }
    EXPECT_TRUE(physics.GetLayerCollision(13, 14));
    EXPECT_TRUE(physics.GetLayerCollision(9, 15));
    world.Balls().ReduceCollision(false);
    EXPECT_TRUE(physics.GetLayerCollision(14, 14));
}

TEST(BallManager, FirstFrameLetsBallsOfOneLayerCollideAgain) {
    engine::Engine* engine = nullptr;
    // This runs while the world is still being constructed, so the engine is reached through
    // Engine::Get and not through world. Contacts are switched off here so that the check below
    // can only pass if the manager switched them on again.
    BallsWorld world(TestTier(), [&engine](engine::Scene&) {
        engine = &engine::Engine::Get();
        for (int layer : {9, 13, 14, 15}) {
            engine->GetPhysics2D().SetLayerCollision(layer, layer, false);
        }
    });
    for (int layer : {9, 13, 14, 15}) {
        EXPECT_TRUE(world.GetEngine().GetPhysics2D().GetLayerCollision(layer, layer)) << layer;
    }
}

TEST(BallManager, RemoveBallParksItAndFreesItsPlace) {
    BallsWorld world;
    Ball& ball = world.SpawnOne();
    world.Balls().RemoveBall(ball);
    EXPECT_EQ(ball.PoolObjectState(), Ball::State::ReadyToEnable);
    EXPECT_FALSE(ball.GetGameObject().IsActiveSelf());
    EXPECT_EQ(world.InUse(), 0);
}

// Every ball in use and requests waiting: the tick takes back the balls that have rested
// longest, as many as it can make, and those balls' value is lost. Balls that have rested less
// than a second are left alone.
TEST(BallManager, AStarvedPourTakesBackTheBallsRestingLongest) {
    // Six balls fill the budget, and a tick may make two. The first four are made a second earlier
    // than the last two, which is what sets the groups apart.
    BallsWorld world(TestTier(6, 2, 0.1f));
    std::vector<Ball*> resting = world.Spawn(4);
    world.StepSeconds(1.0);
    const std::vector<Ball*> fresh = world.Spawn(2);
    for (Ball* ball : resting) {
        ball->BallValue(5);
    }
    ASSERT_EQ(world.InUse(), 6);
    world.StepSeconds(0.5);
    ASSERT_FALSE(resting[0]->IsLeaving());

    int made = 0;
    for (int i = 0; i < 3; ++i) {
        // Pushed straight into the queue, because RequestBall would refuse them while all six
        // places are taken.
        world.Balls().m_BallRequests.push_back(BallRequest({}, [&made](Ball&) { ++made; }));
    }
    world.StepSeconds(0.1);
    EXPECT_EQ(made, 2) << "one tick: two balls taken back, two made";
    // Two balls worth 5 each were taken back. The next tick has a single request left, so it takes
    // one more and the loss reaches 15.
    EXPECT_EQ(world.Game().Ledger().Lost(), 10);
    for (const Ball* ball : fresh) {
        EXPECT_EQ(ball->PoolObjectState(), Ball::State::Enabled) << "rested half a second";
    }
    world.StepSeconds(0.1);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(world.Game().Ledger().Lost(), 15);
}

// A level that settles drops what waits to be made: no callback runs, the budget is free again,
// and the value the multiplier gates were owed by their waiting balls is answered.
TEST(BallManager, CancellingDropsEveryWaitingRequestAndAnswersWhatMultipliersWereOwed) {
    BallsWorld world(TestTier(10, 1, 1.0f));
    world.Step(2); // the first tick has passed: the next is a second away
    int made = 0;
    const auto count = [&made](Ball&) { ++made; };
    // The third argument is the value a multiplier is owed for that ball. Cancelling returns the
    // sum, 0 + 4 + 0 + 3 = 7, so requests that owe nothing add nothing.
    for (const int multiplied : {0, 4, 0, 3}) {
        ASSERT_TRUE(world.Balls().RequestBall(BallRequest({}, count, multiplied)));
    }
    EXPECT_EQ(world.Balls().CancelRequests(), 7);
    EXPECT_EQ(world.Balls().NbBallRequested(), 0);
    EXPECT_EQ(world.Balls().NbBallToRequest(), 10);
    world.StepSeconds(2.0);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(world.InUse(), 0);
}

} // namespace

// The spout pours straight down at its speed, each ball with its own sideways speed within the
// spread; no spread, no sideways speed.
TEST(BallManager, TheSpoutPoursDownAtItsSpeedWithinItsSpread) {
    BallsWorld world(TestTier(10, 1, 0.05f));
    BallManager& balls = world.Balls();
    balls.m_SpoutSpeed = 9.0f;
    balls.m_SpoutSpread = 0.4f;
    // Both start outside the spread of 0.4 on the wrong side, so the first velocity drawn replaces
    // them both.
    float least = 1.0f;
    float most = -1.0f;
    for (int i = 0; i < 200; ++i) {
        const engine::Vec2 v = balls.SpoutVelocity();
        EXPECT_FLOAT_EQ(v.y, -9.0f);
        least = std::min(least, v.x);
        most = std::max(most, v.x);
    }
    EXPECT_GE(least, -0.4f);
    EXPECT_LE(most, 0.4f);
    // Speeds all on one side could differ by 0.4 at most, so a wider range proves that both signs
    // occur.
    EXPECT_GT(most - least, 0.4f) << "the sideways speeds differ, both ways";
    balls.m_SpoutSpread = 0.0f;
    EXPECT_FLOAT_EQ(balls.SpoutVelocity().x, 0.0f);
}

// The height the landscape camera follows: the lowest ball falling freely, none counted that
// sits in a bucket; nothing while no ball falls.
TEST(BallManager, LowestLooseBallYIsTheHeightOfTheLowestFallingBall) {
    BallsWorld world(TestTier(10, 10, 0.05f));
    EXPECT_FALSE(world.Balls().LowestLooseBallY().has_value());
    world.SpawnOne({1.0f, 10.0f, 0.0f});
    world.SpawnOne({0.0f, 4.0f, 0.0f});
    world.SpawnOne({3.0f, 7.0f, 0.0f});
    // Lower than every other ball, so the answer would be -40 and not 4 if balls inside a bucket
    // were counted.
    Ball& held = world.SpawnOne({2.0f, -40.0f, 0.0f});
    held.m_IsInside = true;
    const std::optional<float> lowest = world.Balls().LowestLooseBallY();
    ASSERT_TRUE(lowest.has_value());
    EXPECT_NEAR(*lowest, 4.0f, 1e-4f);
}
