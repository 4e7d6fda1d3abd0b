// The built-in player on the real level: the careful one drags the bucket to where its judge
// sees the most value reach the bucket below; the careless one pours where the bucket stands.
#include "game/autoplay/AutoPlayer.h"

#include "FlowWorld.h"
#include "game/autoplay/PourJudge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// What the player did with step 0's bucket while it poured.
struct FirstPour {
    float startX = 0.0f;   // the bucket when the finger went down
    float finalX = 0.0f;   // the bucket when it had poured out
    float farthest = 0.0f; // how far from startX it ever went
    int value = 0;         // the balls' value in it when the finger went down
};

FirstPour PlayFirstPour(FlowWorld& world, AutoPlayer::Policy policy) {
    world.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(
            AutoPlayer::Definition{.policy = policy, .report = [](const std::string&) {}});
    world.LoadGame();
    FirstPour pour;
    bool pressed = false;
    const bool poured = world.StepUntil(
        [&] {
            const BallBucket* bucket = world.Player().m_BallBucketControlled.Get();
            if (!bucket || world.Game().GetCurrentStep() != 0) {
                return pressed; // step 0 is over
            }
            const float x = bucket->GetTransform().GetPosition().x;
            if (!pressed && world.Player().m_IsPressedDown) {
                pressed = true;
                pour.startX = x;
                pour.value = bucket->NbBallInsideBuffer();
            }
            if (pressed) {
                pour.finalX = x;
                pour.farthest = std::max(pour.farthest, std::fabs(x - pour.startX));
            }
            return pressed && bucket->NbBallInsideBuffer() <= 0;
        },
        60 * 60);
    EXPECT_TRUE(poured) << "the player taps Play, presses and pours step 0 out";
    return pour;
}

// Where the balls leave the tipped bucket, from its centre.
float SpoutOffset(FlowWorld& world) {
    const BallBucket& bucket = world.Bucket(0);
    const engine::GameObject* spout = bucket.m_PositionBallOut2.Get();
    const float offset =
        spout ? spout->GetTransform().GetPosition().x - bucket.GetTransform().GetPosition().x
              : 0.0f;
    return std::fabs(offset) < 3.0f ? offset : 0.0f;
}

TEST(AutoPlayer, TheCarefulPlayerSteersTheSpoutOverTheBestGateOfTheStep) {
    FlowWorld world;
    engine::Random::Seed(1);
    const FirstPour pour = PlayFirstPour(world, AutoPlayer::Policy::Careful);
    const float offset = SpoutOffset(world);
    const PourJudge judge(world.Level(), 0);
    const float value = static_cast<float>(pour.value);
    const engine::Vec2 bounds = world.Player().m_PosX_MinMax;
    const float best =
        judge.BestSpoutX(bounds.x + offset, bounds.y + offset, value, pour.startX + offset);
    ASSERT_GT(judge.Outcome(best, value), judge.Outcome(pour.startX + offset, value))
        << "this level's first step is worth steering: the bucket does not start over its best";
    EXPECT_GT(std::fabs(pour.finalX - pour.startX), 0.5f) << "the bucket was dragged";
    EXPECT_FLOAT_EQ(judge.Outcome(pour.finalX + offset, value), judge.Outcome(best, value))
        << "it poured where the judge sees the most value arrive";
    EXPECT_GE(pour.finalX, bounds.x);
    EXPECT_LE(pour.finalX, bounds.y);
}

TEST(AutoPlayer, TheCarelessPlayerNeverMovesTheBucket) {
    FlowWorld world;
    engine::Random::Seed(1);
    const FirstPour pour = PlayFirstPour(world, AutoPlayer::Policy::Center);
    EXPECT_GT(pour.value, 0);
    EXPECT_FLOAT_EQ(pour.farthest, 0.0f);
}

} // namespace
