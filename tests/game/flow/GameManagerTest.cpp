#include "FlowWorld.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/UIText.h"
#include "game/balls/FinalBallBucket.h"
#include "game/balls/StarGauge.h"
#include "game/core/MoneyManager.h"
#include "game/core/StoreKeys.h"
#include "game/level/ThemeManager.h"
#include "game/ui/InGameView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A one-step level in play: step 0 is the last, so the final bucket decides the game.
struct FinalFixture {
    // `saved` fills the store before the game scene loads.
    explicit FinalFixture(const std::string& cohort = "",
                          const std::function<void(engine::SettingsStore&)>& saved = {}) {
        world.GetPublisher().SetCohort(cohort);
        if (saved) {
            saved(world.GetStore());
        }
        world.LoadGame();
        EXPECT_TRUE(world.WaitForStepZero());
        world.States().StartGame();
        // The only step's bucket has been poured out; far more balls made than will arrive:
        // only EndGame ends the game.
        world.Bucket(0).NbBallInsideBuffer(0);
        world.Game().NbActiveBall(1000);
    }
    void Arrive(int count, int value) {
        Ball& ball = world.AnyBall();
        for (int n = 1; n <= count; ++n) {
            world.Game().FinalCollectBall(ball, 0, n, n * value);
        }
    }
    FlowWorld world{1};
};

struct StarCase {
    const char* name;
    const char* cohort;
    int count;
    int value;
    bool won;
    int stars;
    int best = 10; // stored best score before the game
};

class GameManagerEnd : public testing::TestWithParam<StarCase> {};

TEST_P(GameManagerEnd, StarsFollowTheCountAndTheWinFollowsTheValue) {
    const StarCase& c = GetParam();
    // The coin total of an earlier scene load must not leak into this one: the menu reads it.
    GameManager::Coin = 0;
    FinalFixture fixture(c.cohort, [&c](engine::SettingsStore& store) {
        store.SetInt(StoreKeys::c_BestScore, c.best);
        store.SetInt(StoreKeys::c_CumulatedStars, 4);
        store.SetInt(StoreKeys::c_Money, 33);
    });
    FlowWorld& world = fixture.world;
    const int level = world.GetStore().GetInt(StoreKeys::c_Level, 1);
    auto recording = std::make_unique<engine::RecordingAudio>();
    engine::RecordingAudio& audio = *recording;
    world.GetEngine().SetAudio(std::move(recording));

    fixture.Arrive(c.count, c.value);
    world.Game().EndGame();
    // The third star settles the level: the result follows the count-up.
    world.StepSeconds(GameManager::c_SettleDelay + GameManager::c_CountUpDuration + 0.1);
    // The ball the calls were made with is still in play: a settled level counts it.
    const int score = c.count * c.value + world.Game().Ledger().Settled();
    EXPECT_EQ(world.Game().Ledger().Settled(), c.stars == 3 ? 1 : 0);

    EXPECT_EQ(world.Game().GetNbrStarsCollected(), c.stars);
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_CumulatedStars, -1), 4 + c.stars);
    EXPECT_EQ(GameManager::Score, score);
    const std::vector<std::string> played = audio.GetPlayedNames();
    EXPECT_EQ(std::count(played.begin(), played.end(), "levelPassed"), c.won ? 1 : 0);
    if (c.won) {
        EXPECT_EQ(world.States().m_GameState, GameStateList::win);
        // A win keeps the coins; the best score moves only when strictly beaten.
        EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_Money, -1), 33);
        const bool beaten = score > c.best;
        EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_BestScore, -1), beaten ? score : c.best);
        EXPECT_EQ(world.Game().IsBestScore(), beaten);
        EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_Level, -1), level + 1);
    } else {
        EXPECT_EQ(world.States().m_GameState, GameStateList::lose);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Debug, "Game Lose"), 1u);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Debug, "Game lose"), 1u);
        EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_BestScore, -1), c.best);
        EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_Level, -1), level);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameManagerEnd,
    testing::Values(StarCase{"TwoStarsAt130", "", 130, 1, true, 2},
                    StarCase{"LostAt45", "", 45, 1, false, 0},
                    StarCase{"ValueWinsWithoutAStar", "", 20, 3, true, 0},
                    StarCase{"ExactlyTheFirstGoal", "", 50, 1, true, 1},
                    StarCase{"EasierFirstGoalIs40", "AB_StarsThersholds_Easier1", 40, 1, true, 1},
                    StarCase{"HarderNeeds300ForThree", "AB_StarsThersholds_Harder1", 299, 1, true,
                             2},
                    StarCase{"HarderThreeStars", "AB_StarsThersholds_Harder1", 300, 1, true, 3},
                    StarCase{"TyingTheBestScoreIsNoBestScore", "", 130, 1, true, 2, 130},
                    StarCase{"BelowTheBestScore", "", 60, 1, true, 1, 500}),
    [](const testing::TestParamInfo<StarCase>& param) { return std::string(param.param.name); });

TEST(GameManager, GoalsFollowTheCohort) {
    struct Case {
        const char* cohort;
        int goals[3];
    };
    const Case cases[] = {{"", {50, 125, 200}},
                          {"AB_StarsThersholds_Easier1", {40, 105, 170}},
                          {"AB_StarsThersholds_Harder1", {50, 175, 300}},
                          {"ab_starsthersholds_harder1", {50, 125, 200}}};
    for (const Case& c : cases) {
        FlowWorld world(1);
        world.GetPublisher().SetCohort(c.cohort);
        int raised = 0;
        world.LoadScene(SceneNames::c_Game, GameScenes::BuildGame);
        world.Game().OnGoalUpdated.Add([&raised] { ++raised; });
        world.Step();
        SCOPED_TRACE(c.cohort);
        EXPECT_EQ(world.Game().GetGoalStar1(), c.goals[0]);
        EXPECT_EQ(world.Game().GetGoalStar2(), c.goals[1]);
        EXPECT_EQ(world.Game().GetGoalStar3(), c.goals[2]);
        EXPECT_EQ(raised, 1);
    }
}

TEST(GameManager, EachStarFillsFromThePreviousGoalToItsOwn) {
    FinalFixture fixture;
    const FinalBallBucket& bucket = *fixture.world.Level().FinalBallBucket();
    const auto gauge = [&bucket](int star) -> const StarGauge& {
        return *bucket.m_ImageStar.at(static_cast<std::size_t>(star - 1));
    };
    fixture.Arrive(20, 1);
    EXPECT_FLOAT_EQ(gauge(1).GetFillAmount(), 20.0f / 50.0f);
    EXPECT_NE(gauge(1).GetColor(), bucket.m_ColorStarCompleted);
    fixture.Arrive(95, 1);
    EXPECT_EQ(fixture.world.Game().GetNbrStarsCollected(), 1);
    EXPECT_EQ(gauge(1).GetColor(), bucket.m_ColorStarCompleted);
    EXPECT_FLOAT_EQ(gauge(2).GetFillAmount(), (95.0f - 50.0f) / 75.0f);
    EXPECT_NE(gauge(2).GetColor(), bucket.m_ColorStarCompleted);
    fixture.Arrive(130, 1);
    // 130 is (130 - 125) / 75 of the way to star 3: not complete.
    EXPECT_EQ(fixture.world.Game().GetNbrStarsCollected(), 2);
    EXPECT_EQ(gauge(2).GetColor(), bucket.m_ColorStarCompleted);
    EXPECT_FLOAT_EQ(gauge(3).GetFillAmount(), (130.0f - 125.0f) / 75.0f);
    EXPECT_NE(gauge(3).GetColor(), bucket.m_ColorStarCompleted);
}

// Arrivals complete one star each; the end of the game completes the one the last jump passed,
// before the win is announced (the win screen shows the stars).
TEST(GameManager, EndGameCompletesTheStarOfTheLastJumpBeforeTheWin) {
    FinalFixture fixture;
    GameManager& game = fixture.world.Game();
    game.FinalCollectBall(fixture.world.AnyBall(), 0, 130, 130);
    ASSERT_EQ(game.GetNbrStarsCollected(), 1);
    int heard = -1;
    fixture.world.States().OnGameWin.Add([&] { heard = game.GetNbrStarsCollected(); });
    game.EndGame();
    EXPECT_EQ(heard, 2);
    // The stopped-ball check is disarmed: the ended game is not ended again.
    EXPECT_FALSE(game.GetWaitingForBalls());
}

TEST(GameManager, ACountJumpingPastTwoGoalsCompletesOneStarPerCall) {
    FinalFixture fixture;
    Ball& ball = fixture.world.AnyBall();
    fixture.world.Game().FinalCollectBall(ball, 0, 130, 130);
    EXPECT_EQ(fixture.world.Game().GetNbrStarsCollected(), 1);
    fixture.world.Game().FinalCollectBall(ball, 0, 131, 131);
    EXPECT_EQ(fixture.world.Game().GetNbrStarsCollected(), 2);
}

TEST(GameManager, TheLastBallOfTheLastStepEndsTheGame) {
    FinalFixture fixture;
    GameManager& game = fixture.world.Game();
    fixture.world.AnyBall();
    game.NbActiveBall(60);
    fixture.Arrive(59, 1);
    EXPECT_EQ(fixture.world.States().m_GameState, GameStateList::playing);
    fixture.Arrive(60, 1);
    EXPECT_EQ(fixture.world.States().m_GameState, GameStateList::win);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Debug, "End Game"), 1u);
    // After the end, arrivals still update the stars but decide nothing again.
    fixture.Arrive(130, 1);
    EXPECT_EQ(game.GetNbrStarsCollected(), 2);
    EXPECT_EQ(fixture.world.States().m_GameState, GameStateList::win);
}

TEST(GameManager, MultiplyStarsWithRVStoresBeforePlusThreeTimesTheLevelsStars) {
    FinalFixture fixture(
        "", [](engine::SettingsStore& store) { store.SetInt(StoreKeys::c_CumulatedStars, 5); });
    GameManager& game = fixture.world.Game();
    fixture.Arrive(125, 1);
    ASSERT_EQ(game.GetNbrStarsCollectedBeforeLevel(), 5);
    ASSERT_EQ(game.GetNbrStarsCollected(), 2);
    game.MultiplyStarsWithRV();
    EXPECT_EQ(fixture.world.GetStore().GetInt(StoreKeys::c_CumulatedStars, -1), 11);
}

// Entering the menu builds a level dressed in the theme of the saved level and reads the saved
// totals afresh: class-wide values of an earlier scene load must not stand in for them.
TEST(GameManager, LoadingAsksFor60FpsAndEnteringTheMenuAppliesTheThemeAndReadsTheSavedTotals) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameManager::Coin = 999;
        FlowWorld world(1);
        world.GetEngine().GetTime().SetTargetFrameRate(30);
        world.GetStore().SetInt(StoreKeys::c_Level, level);
        world.GetStore().SetInt(StoreKeys::c_Money, 120 + level);
        world.GetStore().SetInt(StoreKeys::c_CumulatedStars, 7);
        world.LoadScene(SceneNames::c_Game, GameScenes::BuildGame);
        int difficulty = 0;
        world.Game().OnDifficultyUpdated.Add([&difficulty] { ++difficulty; });
        world.Step();

        EXPECT_EQ(world.GetEngine().GetTime().GetTargetFrameRate(), 60);
        EXPECT_EQ(difficulty, 1);
        EXPECT_EQ(GameManager::Coin, 120 + level);
        EXPECT_EQ(InGameView::Instance()->m_TextCoins->GetText(),
                  std::to_string(120 + level) + std::string(MoneyManager::GetMoneySymbol()));
        EXPECT_EQ(world.Game().GetNbrStarsCollectedBeforeLevel(), 7);
        const ThemeManager& theme = *ThemeManager::Instance();
        const ThemeData& expected =
            theme.m_ThemeList[ThemeManager::ThemeIndex(level, theme.m_ThemeList.size())];
        EXPECT_EQ(engine::Camera::GetMain()->GetBackgroundColor(), expected.m_ColorBackground);
        EXPECT_EQ(theme.m_MatDecor1->GetColor(), expected.m_ColorDecorLevel);
    }
}

// The value resting in the level: the step buckets' totals and the balls still on their way.
TEST(GameManager, RestingValueCountsTheBucketsAndTheBallsInPlay) {
    FlowWorld world(2);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    GameManager& game = world.Game();
    const int first = world.Bucket(0).NbBallInsideBuffer();
    ASSERT_GT(first, 0);
    EXPECT_EQ(game.RestingValue(), first);
    world.Balls().RequestBall(BallRequest({0.0f, 100.0f, 0.0f}));
    ASSERT_TRUE(world.StepUntil([&game] { return game.NbActiveBall() == 1; }, 60));
    EXPECT_EQ(game.RestingValue(), first + 1);
    EXPECT_EQ(game.FinalValue(), 0);
}

TEST(GameManager, AGameStartsFromAScoreOfZero) {
    FlowWorld world(1);
    world.LoadGame();
    GameManager::Score = 77; // the previous game's
    world.States().StartGame();
    EXPECT_EQ(GameManager::Score, 0);
}

// Step 0 begins during the menu, silently; every later step begins with the step sound.
TEST(GameManager, OnlyStepsAfterTheFirstPlayTheStepSound) {
    FlowWorld world(3);
    auto recording = std::make_unique<engine::RecordingAudio>();
    engine::RecordingAudio& audio = *recording;
    world.GetEngine().SetAudio(std::move(recording));
    const auto stepSounds = [&audio] {
        const std::vector<std::string> played = audio.GetPlayedNames();
        return std::count(played.begin(), played.end(), "stepPassed");
    };
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    EXPECT_EQ(stepSounds(), 0);
    world.Game().NextStep();
    EXPECT_EQ(stepSounds(), 1);
}

TEST(GameManager, NextStepHandsTheBucketsOverInOrder) {
    FlowWorld world(3);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    GameManager& game = world.Game();
    std::vector<std::string> raised;
    game.OnFeverOff.Add(
        [&] { raised.push_back("fever off " + std::to_string(game.GetCurrentStep())); });
    game.OnNextStep.Add([&] { raised.push_back("next " + std::to_string(game.GetCurrentStep())); });

    EXPECT_EQ(game.GetControlledBallBucket().Get(), &world.Bucket(0));
    EXPECT_EQ(game.GetReceivingBallBucket().Get(), &world.Bucket(1));
    EXPECT_FALSE(world.Bucket(0).IsReceiving());
    EXPECT_TRUE(world.Bucket(1).IsReceiving());

    game.NbActiveBall(4);
    game.NextStep();
    EXPECT_EQ(game.NbActiveBall(), 0);
    EXPECT_EQ(game.GetCurrentLevelStep().Get(), game.GetLevelStepList()[1].Get());
    EXPECT_EQ(game.GetControlledBallBucket().Get(), &world.Bucket(1));
    EXPECT_FALSE(world.Bucket(1).IsReceiving());
    EXPECT_EQ(game.GetReceivingBallBucket().Get(), &world.Bucket(2));
    EXPECT_TRUE(world.Bucket(2).IsReceiving());

    // The last step has no receiving step bucket: the old one stays.
    game.NextStep();
    EXPECT_EQ(game.GetControlledBallBucket().Get(), &world.Bucket(2));
    EXPECT_EQ(game.GetReceivingBallBucket().Get(), &world.Bucket(2));
    EXPECT_EQ(raised, (std::vector<std::string>{"fever off 1", "next 1", "fever off 2", "next 2"}));
}

TEST(GameManager, AllBallsArrivedCompletesTheStep) {
    FlowWorld world(3);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    GameManager& game = world.Game();
    int completed = 0;
    game.OnStepCompleted.Add([&completed] { ++completed; });
    world.Bucket(0).NbBallInsideBuffer(0); // poured out
    game.NbActiveBall(2);
    Ball& ball = world.AnyBall();
    game.NbActiveBall(2);
    game.CollectBall(ball, 1);
    EXPECT_EQ(game.GetCurrentStep(), 0);
    game.CollectBall(ball, 2);
    EXPECT_EQ(game.GetCurrentStep(), 1);
    EXPECT_EQ(completed, 1);
}

struct TimeoutFixture {
    explicit TimeoutFixture(const std::string& cohort = "") {
        world.LoadGame();
        EXPECT_TRUE(world.WaitForStepZero());
        world.GetPublisher().SetCohort(cohort);
        world.States().StartGame();
        world.Game().OnStepCompleted.Add([this] { ++completed; });
        ball = &world.AnyBall();
        // Poured out: three balls made, two arrived, the third was lost.
        world.Bucket(0).NbBallInsideBuffer(0);
        world.Game().NbActiveBall(3);
        world.Game().CollectBall(*ball, 2);
    }
    FlowWorld world{3};
    Ball* ball = nullptr;
    int completed = 0;
};

TEST(GameManager, AStepWhoseLastBallIsLostEndsOneAndAHalfSecondsAfterTheLastArrival) {
    TimeoutFixture fixture;
    fixture.world.StepSeconds(1.4);
    EXPECT_EQ(fixture.world.Game().GetCurrentStep(), 0);
    fixture.world.StepSeconds(0.2);
    EXPECT_EQ(fixture.world.Game().GetCurrentStep(), 1);
    EXPECT_EQ(fixture.completed, 0);
    EXPECT_EQ(fixture.world.Game().GetControlledBallBucket().Get(), &fixture.world.Bucket(1));
}

TEST(GameManager, AQueuedRequestHoldsTheTimeoutBack) {
    TimeoutFixture fixture;
    // A full budget keeps a request queued for good.
    BallManager& balls = fixture.world.Balls();
    balls.m_MaxBallPerFrame = 0;
    balls.RequestBall(BallRequest({0, 100, 0}));
    fixture.world.StepSeconds(3.0);
    EXPECT_EQ(fixture.world.Game().GetCurrentStep(), 0);
    balls.m_BallRequests.clear();
    fixture.world.Step(2);
    EXPECT_EQ(fixture.world.Game().GetCurrentStep(), 1);
}

TEST(GameManager, TheInterstitialCohortShowsOneBreakThenOneNextStep) {
    TimeoutFixture fixture("AB_FS_OnEachStep");
    fixture.world.StepSeconds(1.6);
    // The break waits half a second before it asks for the interstitial.
    EXPECT_EQ(fixture.world.Game().GetCurrentStep(), 0);
    fixture.world.StepSeconds(0.6);
    EXPECT_EQ(fixture.world.GetPublisher().GetCalls("ShowInterstitial").size(), 1u);
    EXPECT_EQ(fixture.world.Game().GetCurrentStep(), 1);
    fixture.world.StepSeconds(3.0);
    EXPECT_EQ(fixture.world.Game().GetCurrentStep(), 1);
    EXPECT_EQ(fixture.world.GetPublisher().GetCalls("ShowInterstitial").size(), 1u);
}

// An interstitial stays open as long as the player watches it: the step in which nothing
// arrived must not re-arm its check meanwhile and start break after break.
TEST(GameManager, AStepEndsOnceWhileItsInterstitialIsOpen) {
    FlowWorld world(3);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.GetPublisher().SetCohort("AB_FS_OnEachStep");
    world.GetPublisher().m_HoldInterstitials = true;
    world.States().StartGame();
    GameManager& game = world.Game();
    int completed = 0;
    game.OnStepCompleted.Add([&completed] { ++completed; });
    world.Bucket(0).NbBallInsideBuffer(0);
    world.StepSeconds(10.0);
    EXPECT_EQ(world.GetPublisher().GetCalls("ShowInterstitial").size(), 1u);
    EXPECT_EQ(game.GetCurrentStep(), 0);
    // A late ball during the break completes nothing either.
    game.CollectBall(world.AnyBall(), 5);
    EXPECT_EQ(completed, 0);

    EXPECT_EQ(world.GetPublisher().CloseInterstitials(), 1);
    EXPECT_EQ(game.GetCurrentStep(), 1);
    world.Step();
    EXPECT_EQ(world.GetPublisher().CloseInterstitials(), 0);
    EXPECT_EQ(game.GetCurrentStep(), 1);
}

TEST(GameManager, TheFirstFillingNeverShowsAnInterstitial) {
    FlowWorld world(2);
    world.GetPublisher().SetCohort("AB_FS_OnEachStep");
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    EXPECT_TRUE(world.GetPublisher().GetCalls("ShowInterstitial").empty());
}

// Every ball poured in a step was lost: none arrives, and the step must still end.
TEST(GameManager, AStepInWhichNoBallArrivesEndsOnceTheBucketIsPouredOut) {
    FlowWorld world(2);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    GameManager& game = world.Game();
    // Poured out: nothing left in the bucket, nothing queued, nothing in flight.
    world.Bucket(0).NbBallInsideBuffer(0);
    world.StepSeconds(1.4);
    EXPECT_EQ(game.GetCurrentStep(), 0);
    world.StepSeconds(0.3);
    EXPECT_EQ(game.GetCurrentStep(), 1);
    // The last step, empty too, ends the game 1.5 s later: lost.
    world.StepSeconds(1.7);
    EXPECT_EQ(world.States().m_GameState, GameStateList::lose);
}

// The 1.5 s wait is whole frames: more than 90 of them, at the start of a run as after a long
// one (the clock's value rounds differently there, and a float clock let the wait end a frame
// early or late), so that a level plays the same whenever it is played.
TEST(GameManager, AStepEndsOnTheFirstFrameMoreThanOneAndAHalfSecondsAfterItsLastBall) {
    // 12 frames ahead, the float clock of old ended the wait at the 90th frame.
    for (const int framesBefore : {0, 12, 60 * 1000}) {
        FlowWorld world(2);
        world.Step(framesBefore);
        world.LoadGame();
        ASSERT_TRUE(world.WaitForStepZero());
        world.States().StartGame();
        world.Bucket(0).NbBallInsideBuffer(0);
        world.Step();
        ASSERT_TRUE(world.Game().GetWaitingForBalls()) << "armed: nothing left to arrive";
        world.Step(90);
        EXPECT_EQ(world.Game().GetCurrentStep(), 0) << "1.5 s exactly, after " << framesBefore;
        world.Step();
        EXPECT_EQ(world.Game().GetCurrentStep(), 1) << "a frame more, after " << framesBefore;
    }
}

TEST(GameManager, ABucketStillHoldingBallsDoesNotEndItsStep) {
    FlowWorld world(2);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    ASSERT_GT(world.Bucket(0).NbBallInsideBuffer(), 0);
    world.StepSeconds(5.0);
    EXPECT_EQ(world.Game().GetCurrentStep(), 0);
    EXPECT_FALSE(world.Game().GetWaitingForBalls());
}

TEST(GameManager, BallsStillInFlightHoldTheEmptyBucketCheckBack) {
    FlowWorld world(2);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    world.Bucket(0).NbBallInsideBuffer(0);
    // One ball falling from high above: it is in play for longer than the 1.5 s.
    world.Balls().RequestBall(BallRequest({0.0f, 500.0f, 0.0f}));
    world.StepSeconds(3.0);
    EXPECT_EQ(world.Game().GetCurrentStep(), 0);
}

// All that is left of the pour rests on a ledge (or a wall it cannot break): nothing will
// arrive, and the step ends 1.5 s after the balls stopped.
TEST(GameManager, BallsRestingOnALedgeDoNotHoldTheEmptyBucketCheckBack) {
    FlowWorld world(2);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    world.Bucket(0).NbBallInsideBuffer(0);
    world.GetEngine().GetPhysics2D().SetGravity({0.0f, 0.0f});
    world.Balls().RequestBall(BallRequest({0.0f, -20.0f, 0.0f}));
    world.StepSeconds(1.4);
    EXPECT_EQ(world.Game().GetCurrentStep(), 0);
    world.StepSeconds(0.3);
    EXPECT_EQ(world.Game().GetCurrentStep(), 1);
}

} // namespace

// A ball of an earlier step (held on a ledge, then freed) that lands before the step's own
// pour must not end the step while the controlled bucket still holds its balls.
TEST(GameManager, AStrayBallBeforeThePourDoesNotEndTheStep) {
    FlowWorld world(3);
    world.LoadGame();
    ASSERT_TRUE(world.WaitForStepZero());
    world.States().StartGame();
    GameManager& game = world.Game();
    ASSERT_GT(world.Bucket(0).NbBallInsideBuffer(), 0);
    game.NbActiveBall(0);
    game.CollectBall(world.AnyBall(), 1);
    world.StepSeconds(3.0);
    EXPECT_EQ(game.GetCurrentStep(), 0) << "neither the count nor the timeout ends it";

    world.Bucket(0).NbBallInsideBuffer(0); // now the bucket has poured out
    world.StepSeconds(1.6);
    EXPECT_EQ(game.GetCurrentStep(), 1);
}
