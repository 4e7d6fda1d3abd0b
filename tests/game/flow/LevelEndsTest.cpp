// Every level ends: no crowd can jam the last bucket, and nothing waits for ever.
#include "FlowWorld.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UIText.h"
#include "game/balls/FinalBallBucket.h"
#include "game/core/Constants.h"
#include "game/ui/InGameView.h"

#include <gtest/gtest.h>

namespace {

// A crowd poured at once onto the last step's chutes, as the end of a big level does: the chutes
// narrow to about four balls above the final bucket, and a crowd pressing there used to arch
// over the neck above the cup's trigger; nothing was counted, the pool stayed held by the pile
// and the last pour waited for ever. Every ball must be counted, none lost, the pool freed.
TEST(LevelEnds, ACrowdPouredOntoTheLastChutesIsCountedAndFreesThePool) {
    // No obstacle for the crowd to rest on on its way down.
    FlowWorld world(1, [](GameTuning& tuning) {
        tuning.m_LevelData.NbrLine = IntRange(0, 0);
        tuning.m_LevelData.Bands.clear();
    });
    // Goals of 50, 175 and 300: the whole pool falls short of the third star, which would
    // burst the bucket open.
    world.GetPublisher().SetCohort(std::string(Constants::AbTest::c_AB_StarsThersholds_Harder1));
    world.LoadGame();
    const FinalBallBucket& bucket = *world.Level().FinalBallBucket();
    const engine::Vec3 rim = bucket.GetTransform().GetPosition();
    BallManager& balls = world.Balls();
    const int crowd = balls.NbBallToRequest();
    ASSERT_GE(crowd, 250);
    ASSERT_LT(crowd, world.Game().GetGoalStar3());
    for (int i = 0; i < crowd; ++i) {
        // Rows of 13, a little apart so that no two balls are made overlapping, below the
        // first bucket; the balls are made six a tick, and by the time the rows start again
        // from the bottom the first ones have fallen.
        const float x = -6.6f + 1.1f * static_cast<float>(i % 13);
        const float y = rim.y + 5.0f + 1.15f * static_cast<float>((i / 13) % 16);
        ASSERT_TRUE(balls.RequestBall(BallRequest({x, y, 0.0f})));
    }
    const bool counted = world.StepUntil([&] { return bucket.NbBallInside() >= crowd; }, 60 * 60);
    EXPECT_TRUE(counted) << "counted " << bucket.NbBallInside() << " of " << crowd;
    EXPECT_EQ(world.Game().Ledger().Lost(), 0) << "no ball had to be given up";
    world.StepSeconds(Ball::c_LeaveDuration);
    EXPECT_LE(balls.m_Pool->NbLockInstance(), bucket.m_QualityConfig.NbBallBucketThreshold)
        << "the bucket keeps its threshold and gives the others back";
}

} // namespace

namespace {

// A one-step level in play whose final bucket is filled by real balls poured onto its chutes.
struct LastStep {
    explicit LastStep(bool settle)
        : world(1, [settle](GameTuning& tuning) {
            tuning.m_LevelData.SettleOutcome = settle;
            tuning.m_LevelData.Bands.clear();
        }) {
        world.LoadGame();
        EXPECT_TRUE(world.WaitForStepZero());
        world.States().StartGame();
    }
    // Balls of value 1 dropped over the final bucket's funnel, entered in the ledger as extra
    // balls, so that it balances.
    void Pour(int count) {
        const engine::Vec3 rim = world.Level().FinalBallBucket()->GetTransform().GetPosition();
        for (int i = 0; i < count; ++i) {
            const engine::Vec3 at{-3.0f + 0.5f * static_cast<float>(i % 13),
                                  rim.y + 6.0f + 1.1f * static_cast<float>(i / 13), 0.0f};
            world.Balls().RequestBall(BallRequest(
                at, [this](Ball& ball) { world.Game().Ledger().Added(ball.BallValue()); }));
        }
    }
    FlowWorld world;
};

} // namespace

// Three stars: the level no longer waits for the rest. About two seconds later it is won, and
// what was still in play or waiting in a bucket has been counted into the score as it stood.
TEST(LevelEnds, TheThirdStarSettlesTheLevelCountingWhatIsLeftAsItStands) {
    LastStep level(true);
    FlowWorld& world = level.world;
    GameManager& game = world.Game();
    ASSERT_EQ(world.Bucket(0).NbBallInsideBuffer(), 10) << "the first balls wait in the bucket";
    level.Pour(230);
    ASSERT_TRUE(world.StepUntil([&] { return game.GetNbrStarsCollected() == 3; }, 60 * 30));
    EXPECT_TRUE(game.IsSettling());
    // One more ball on its way when the level settles, worth 7.
    world.Balls().RequestBall(BallRequest({0.0f, 10.0f, 0.0f}, [&game](Ball& ball) {
        ball.BallValue(7);
        game.Ledger().Added(7);
    }));
    world.StepSeconds(GameManager::c_SettleDelay - 0.1);
    EXPECT_EQ(world.States().m_GameState, GameStateList::playing) << "the burst plays first";
    world.StepSeconds(GameManager::c_CountUpDuration + 0.3);
    EXPECT_EQ(world.States().m_GameState, GameStateList::win);
    const ValueLedger& ledger = game.Ledger();
    EXPECT_GE(ledger.Settled(), 10 + 7) << "the bucket's ten and the falling seven at least";
    EXPECT_EQ(world.Bucket(0).NbBallInsideBuffer(), 0);
    EXPECT_EQ(world.Bucket(0).NbBallInside(), 0);
    EXPECT_EQ(world.Bucket(0).m_TextNbrBalls->GetText(), "0");
    const int score = game.FinalValue() + ledger.Settled();
    EXPECT_EQ(GameManager::Score, score);
    // The count-up ends on the score, on the final bucket's counter and in the HUD.
    const FinalBallBucket& bucket = *world.Level().FinalBallBucket();
    ASSERT_GE(score, game.GetGoalStar3());
    EXPECT_EQ(bucket.m_TextNbrBalls->GetText(), std::to_string(score)) << "every goal reached";
    EXPECT_EQ(InGameView::Instance()->m_TextScore->GetText(), std::to_string(score));
    EXPECT_EQ(ledger.InPlay(), game.RestingValue() + game.FinalValue());
    EXPECT_EQ(game.RestingValue(), 0) << "nothing is left in play";
    for (auto* pooled : world.Balls().m_Pool->EnabledObjects()) {
        EXPECT_TRUE(!pooled || !pooled->PooledObject().IsLoose()) << "every ball was taken";
    }
    // A ball that still reaches the final bucket after the end adds to the settled score.
    game.FinalCollectBall(world.AnyBall(), 0, bucket.NbBallInside() + 1,
                          bucket.NbBallInsideBuffer() + 1);
    EXPECT_EQ(GameManager::Score, score + 1);
}

// The level data's switch gives back the old end: play goes on until every ball is counted.
TEST(LevelEnds, WithoutSettlingTheThirdStarLetsPlayGoOn) {
    LastStep level(false);
    FlowWorld& world = level.world;
    level.Pour(230);
    ASSERT_TRUE(world.StepUntil([&] { return world.Game().GetNbrStarsCollected() == 3; }, 60 * 30));
    EXPECT_FALSE(world.Game().IsSettling());
    world.StepSeconds(GameManager::c_SettleDelay + GameManager::c_CountUpDuration + 0.3);
    EXPECT_EQ(world.States().m_GameState, GameStateList::playing)
        << "the first balls still wait in the bucket";
    EXPECT_EQ(world.Game().Ledger().Settled(), 0);
}

// Every ball lost before the last step: the level is lost at once, not after scrolling through
// its empty steps; without settling it goes on through them.
TEST(LevelEnds, ALevelWithNothingLeftIsLostAtOnce) {
    for (const bool settle : {true, false}) {
        FlowWorld world(3, [settle](GameTuning& tuning) {
            tuning.m_LevelData.SettleOutcome = settle;
            tuning.m_LevelData.Bands.clear();
        });
        world.LoadGame();
        ASSERT_TRUE(world.WaitForStepZero());
        world.States().StartGame();
        world.StepSeconds(0.5);
        ASSERT_EQ(world.States().m_GameState, GameStateList::playing);
        // A subtractor takes the whole first bucket.
        BallBucket& bucket = world.Bucket(0);
        world.Game().Ledger().Subtracted(bucket.NbBallInsideBuffer());
        bucket.NbBallInsideBuffer(0);
        bucket.NbBallInside(0);
        world.Step(2);
        EXPECT_EQ(world.States().m_GameState, settle ? GameStateList::lose : GameStateList::playing)
            << settle;
        EXPECT_EQ(world.Game().GetCurrentStep(), 0) << settle;
    }
}
