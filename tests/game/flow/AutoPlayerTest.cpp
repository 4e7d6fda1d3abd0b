// The built-in player on the real level: the careful one drags the bucket to where its judge
// sees the most value reach the bucket below; the careless one pours where the bucket stands.
#include "game/autoplay/AutoPlayer.h"

#include "FlowWorld.h"
#include "game/autoplay/PourJudge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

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

// A whole level played by the built-in player: its record's pace is what the level showed, timed
// on the real clock from the first step in play to the result.
TEST(AutoPlayer, TheRecordTimesTheLevelItPlayed) {
    FlowWorld world;
    engine::Random::Seed(3);
    std::optional<LevelReport> record;
    world.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(AutoPlayer::Definition{
            .report = [](const std::string&) {},
            .record = [&record](const LevelReport& level) { record = level; }});
    world.LoadGame();
    const engine::Time& time = world.GetEngine().GetTime();
    double firstStep = -1.0;
    int mostInUse = 0;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            if (record) {
                return true;
            }
            if (world.States().m_GameState == GameStateList::playing &&
                world.Game().GetCurrentStep() >= 0) {
                if (firstStep < 0.0) {
                    firstStep = time.GetUnscaledTimeExact();
                }
                mostInUse = std::max(mostInUse, world.Balls().m_Pool->NbLockInstance());
            }
            return false;
        },
        60 * 300));
    const double result = time.GetUnscaledTimeExact();
    EXPECT_NEAR(record->startedAt, firstStep, 1e-9);
    EXPECT_NEAR(record->seconds, result - firstStep, 1e-9);
    // The player looks during the frame, this test after it: a spawn tick's balls apart at most.
    EXPECT_LE(record->peakBalls, mostInUse);
    EXPECT_GE(record->peakBalls, mostInUse - world.Balls().m_MaxBallPerFrame);
    EXPECT_EQ(record->pourWaits.size(), static_cast<std::size_t>(record->steps))
        << "one wait a poured step";
    for (const double wait : record->pourWaits) {
        EXPECT_GT(wait, 0.0);
        EXPECT_LT(wait, record->seconds);
    }
    EXPECT_EQ(record->afterThirdStar.has_value(), record->stars == 3);
    if (record->afterThirdStar) {
        EXPECT_LE(*record->afterThirdStar,
                  GameManager::c_SettleDelay + GameManager::c_CountUpDuration + 0.1);
    }
    EXPECT_NE(record->result, LevelReport::Result::Stuck);
    EXPECT_EQ(world.GetEngine().GetExitStatus(), 0);
}

// A level still going after the player's limit is reported stuck, and the run ends with
// status 1.
TEST(AutoPlayer, ALevelThatDoesNotEndIsReportedStuckAndFailsTheRun) {
    FlowWorld world;
    engine::Random::Seed(3);
    std::vector<std::string> lines;
    std::optional<LevelReport> record;
    world.GetScenes()
        .GetPersistentScene()
        .CreateObject("AutoPlayer")
        .AddComponent<AutoPlayer>(AutoPlayer::Definition{
            .levels = 5,
            .report = [&lines](const std::string& line) { lines.push_back(line); },
            .record = [&record](const LevelReport& level) { record = level; },
            .stuckSeconds = 3.0});
    world.LoadGame();
    ASSERT_TRUE(world.StepUntil([&] { return record.has_value(); }, 60 * 60));
    EXPECT_EQ(record->result, LevelReport::Result::Stuck);
    EXPECT_EQ(world.GetEngine().GetExitStatus(), 1);
    EXPECT_TRUE(world.GetEngine().IsQuitting());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find(" result=stuck "), std::string::npos) << lines.front();
}

// Turned on its side, the window keeps the built-in player's game: the same level played in a
// landscape window ends as it does upright, at about the same pace (the camera follows the
// balls; the bucket steers the same).
TEST(AutoPlayer, ALandscapeWindowPlaysTheLevelAsAnUprightOneDoes) {
    const auto play = [](int width, int height) {
        FlowWorld world(0);
        world.GetEngine().GetScreen().SetSize(width, height);
        engine::Random::Seed(3);
        std::optional<LevelReport> record;
        world.GetScenes()
            .GetPersistentScene()
            .CreateObject("AutoPlayer")
            .AddComponent<AutoPlayer>(AutoPlayer::Definition{
                .report = [](const std::string&) {},
                .record = [&record](const LevelReport& level) { record = level; }});
        world.LoadGame();
        EXPECT_TRUE(world.StepUntil([&] { return record.has_value(); }, 60 * 300));
        return record.value_or(LevelReport{});
    };
    const LevelReport upright = play(540, 960);
    const LevelReport turned = play(844, 390);
    ASSERT_EQ(upright.result, LevelReport::Result::Win);
    EXPECT_EQ(turned.result, upright.result);
    EXPECT_EQ(turned.stars, upright.stars);
    EXPECT_NEAR(turned.seconds, upright.seconds, 0.1 * upright.seconds);
    EXPECT_LE(turned.longestWait, upright.longestWait + 0.5);
}

} // namespace
