// Every level ends: no crowd can jam the last bucket, and nothing waits for ever.
#include "FlowWorld.h"
#include "game/balls/FinalBallBucket.h"

#include <gtest/gtest.h>

namespace {

// The whole pool poured at once onto the last step's chutes, as the end of a big level does:
// the chutes narrow to about four balls above the final bucket, and a crowd pressing there used
// to arch over the neck above the cup's trigger; nothing was counted, the pool stayed held by
// the pile and the last pour waited for ever. Every ball must be counted and the pool freed.
TEST(LevelEnds, ACrowdPouredOntoTheLastChutesIsCountedAndFreesThePool) {
    FlowWorld world(1);
    world.LoadGame();
    const FinalBallBucket& bucket = *world.Level().FinalBallBucket();
    const engine::Vec3 rim = bucket.GetTransform().GetPosition();
    BallManager& balls = world.Balls();
    const int crowd = balls.NbBallToRequest();
    ASSERT_GE(crowd, 250);
    for (int i = 0; i < crowd; ++i) {
        const float x = -6.0f + 12.0f * static_cast<float>(i % 13) / 12.0f;
        const float y = rim.y + 5.0f + 1.1f * static_cast<float>(i / 13);
        ASSERT_TRUE(balls.RequestBall(BallRequest({x, y, 0.0f})));
    }
    const bool counted = world.StepUntil([&] { return bucket.NbBallInside() >= crowd; }, 60 * 60);
    EXPECT_TRUE(counted) << "counted " << bucket.NbBallInside() << " of " << crowd;
    EXPECT_EQ(world.Game().Ledger().Lost(), 0) << "no ball had to be given up";
    // So many balls burst the bucket (three stars): they fall through and out of the level.
    world.StepSeconds(10.0);
    EXPECT_GE(balls.NbBallToRequest(), crowd) << "the pool is free for the next pour";
}

} // namespace
