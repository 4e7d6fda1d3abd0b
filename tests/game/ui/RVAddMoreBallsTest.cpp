// The extra-balls offer of the menu: who is offered it, the draw, the count-up on the button,
// the tap, and what a watched or skipped video grants in a real level.
#include "UIWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/StoreKeys.h"
#include "game/flow/FlowWorld.h"
#include "game/ui/InGameView.h"
#include "game/ui/RVAddMoreBallsManager.h"
#include "game/ui/RVAddMoreBallsView.h"
#include "game/ui/TutoManager.h"
#include "game/ui/TutoView.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using uitest::UIWorld;

const std::string c_Cohort(Constants::AbTest::c_AB_RV_AddMoreBall);

// The whole UI on the menu, with haptics on and never spaced out, so that every pulse the
// offer asks for is recorded.
class OfferWorld : public UIWorld {
protected:
    OfferWorld() {
        world.GetStore().SetInt(StoreKeys::c_SwitchVibrate, 1);
        HapticManager::m_HapticFrequency = 0.0f;
        HapticManager::m_LastHaptic = -1.0f;
    }
    ~OfferWorld() override {
        HapticManager::m_HapticFrequency = 0.6f;
        HapticManager::m_LastHaptic = 0.0f;
        HapticManager::canVibrate = false;
    }

    // A player of the offer's cohort at `level`, who enters the menu (one frame).
    void EnterMenuAt(int level, const std::string& cohort = c_Cohort) {
        world.GetStore().SetInt(StoreKeys::c_Level, level);
        ads->m_Cohort = cohort;
        world.Step();
    }
    RVAddMoreBallsManager& Offer() { return *RVAddMoreBallsManager::Instance(); }
    RVAddMoreBallsView& View() { return *RVAddMoreBallsView::Instance(); }
    bool ButtonShown() { return Find("RVAddMoreBallsButton").IsActiveInHierarchy(); }
    std::string Number() { return TextOf("TextNbrBalls"); }

    // The numbers the offer shows, one 0.05 s frame per tick: the 15 ticks, then the settled
    // number.
    std::vector<std::string> CountUp() {
        std::vector<std::string> shown;
        for (int i = 0; i < 16; ++i) {
            world.Step(1, 0.05);
            shown.push_back(Number());
        }
        return shown;
    }
};

// ---------------------------------------------------------------------------------------------
// Who is offered it, and the hint it replaces.

struct Eligibility {
    const char* name;
    int level;
    std::string cohort;
    bool rewardedReady;
    bool offered;
};

void PrintTo(const Eligibility& c, std::ostream* out) {
    *out << c.name;
}

class OfferEligibility : public OfferWorld, public ::testing::WithParamInterface<Eligibility> {};

TEST_P(OfferEligibility, MenuShowsTheOfferOrTheHintNeverBoth) {
    const Eligibility& c = GetParam();
    ads->m_RewardedAvailable = c.rewardedReady;
    EnterMenuAt(c.level, c.cohort);
    world.StepSeconds(1.0);
    EXPECT_EQ(ButtonShown(), c.offered);
    EXPECT_EQ(TutoView::Instance()->m_Visible, !c.offered);
    EXPECT_EQ(Group("TutoView").GetAlpha(), c.offered ? 0.0f : 1.0f);
    EXPECT_EQ(Offer().NbrBallsAdded() != 0, c.offered) << "a number is drawn only when offered";
    // Not offered: nothing ticks on the hidden button either.
    EXPECT_EQ(Number(), c.offered ? std::to_string(Offer().NbrBallsAdded()) : "0");
}

INSTANTIATE_TEST_SUITE_P(
    RVAddMoreBalls, OfferEligibility,
    ::testing::Values(Eligibility{"Level3", 3, c_Cohort, true, true},
                      Eligibility{"Level2", 2, c_Cohort, true, false},
                      Eligibility{"Level1", 1, c_Cohort, true, false},
                      Eligibility{"Level40", 40, c_Cohort, true, true},
                      Eligibility{"NoCohort", 3, "", true, false},
                      Eligibility{"OtherCohort", 3, "AB_AddMoreBallsInterStep", true, false},
                      Eligibility{"CohortInOtherCase", 3, "ab_rv_addmoreball", true, false},
                      Eligibility{"NoVideoReady", 3, c_Cohort, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OfferWorld, BetweenStepsVariantAsksItsOwnCohortAndAVideo) {
    EnterMenuAt(3, "AB_AddMoreBallsInterStep");
    EXPECT_TRUE(Offer().CanShowInterStep());
    EXPECT_FALSE(Offer().CanShow());
    ads->m_RewardedAvailable = false;
    EXPECT_FALSE(Offer().CanShowInterStep());
    ads->m_RewardedAvailable = true;
    ads->m_Cohort = c_Cohort;
    EXPECT_FALSE(Offer().CanShowInterStep());
}

// ---------------------------------------------------------------------------------------------
// The draw and the count-up.

TEST(RVAddMoreBallsRounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        float x;
        int rounded;
    } cases[] = {{0.5f, 0},  {1.5f, 2}, {2.5f, 2},  {3.5f, 4},   {6.49f, 6},
                 {6.51f, 7}, {7.0f, 7}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(RVAddMoreBallsManager::RoundHalfToEven(c.x), c.rounded) << c.x;
    }
}

struct CountUpCase {
    const char* name;
    float min;
    float max;
    float draw; // the uniform draw in [0, 1] behind the number
    std::vector<int> ticks;
    int drawn;
};

void PrintTo(const CountUpCase& c, std::ostream* out) {
    *out << c.name;
}

class OfferCountUp : public OfferWorld, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(OfferCountUp, ShowsFifteenTicksThenTheDrawnNumber) {
    const CountUpCase& c = GetParam();
    Offer().m_NbrBallsAddedMinMax = {c.min, c.max};
    engine::Random::Script({c.draw});
    EnterMenuAt(3);
    EXPECT_EQ(Offer().NbrBallsAdded(), c.drawn);
    world.GetHaptics().ClearCalls();

    std::vector<std::string> expected;
    for (int tick : c.ticks) {
        expected.push_back(std::to_string(tick));
    }
    expected.push_back(std::to_string(c.drawn));
    EXPECT_EQ(CountUp(), expected);
    // A soft pulse a tick, then a medium one as it settles.
    std::vector<services::HapticTypes> pulses(15, services::HapticTypes::LightImpact);
    pulses.push_back(services::HapticTypes::MediumImpact);
    EXPECT_EQ(world.GetHaptics().GetTypes(), pulses);
    // Settled: nothing more changes.
    world.StepSeconds(1.0);
    EXPECT_EQ(Number(), std::to_string(c.drawn));
}

const std::vector<int> c_FiveToSeven = {5, 6, 7, 5, 6, 7, 5, 6, 7, 5, 6, 7, 5, 6, 7};

// The draw u goes through the sine-in curve 1 - cos(u pi / 2) before the lerp: u = 0.5 gives
// 0.293 of the way, not half.
INSTANTIATE_TEST_SUITE_P(
    RVAddMoreBalls, OfferCountUp,
    ::testing::Values(
        CountUpCase{"OneValueOnly", 10, 10, 0.7f, std::vector<int>(15, 10), 10},
        CountUpCase{"FiveToSevenLowest", 5, 7, 0.0f, c_FiveToSeven, 5},
        CountUpCase{"FiveToSevenHighest", 5, 7, 1.0f, c_FiveToSeven, 7},
        CountUpCase{"SineInFavoursSmallNumbers",
                    0,
                    100,
                    0.5f,
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                    29},
        // Halves of the range's ends round to even: 0.5 to 0, 2.5 to 2, 1.5 to 2.
        CountUpCase{"HalfMinimumRoundsToEven",
                    0.5f,
                    2.5f,
                    0.0f,
                    {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2},
                    0},
        CountUpCase{"HalfMaximumRoundsToEven",
                    0.5f,
                    2.5f,
                    1.0f,
                    {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2},
                    2},
        CountUpCase{
            "OddHalfRoundsUp", 1.5f, 3.0f, 0.0f, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}, 2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OfferWorld, ButtonPopsInThenSettlesWithAPopAndKeepsBreathing) {
    EnterMenuAt(3);
    const float rest = View().RestScale().x;
    engine::Transform& node = Find("N_Button").GetTransform();
    world.Step(1, 0.05);
    EXPECT_TRUE(ButtonShown());
    EXPECT_LT(node.GetLocalScale().x, 0.5f * rest) << "it pops in from a fifth of its size";
    world.Step(5, 0.05);
    EXPECT_FLOAT_EQ(node.GetLocalScale().x, rest);

    world.Step(10, 0.05); // the last ticks, then it settles
    EXPECT_FLOAT_EQ(node.GetLocalScale().x, 1.1f);
    world.StepSeconds(0.2);
    EXPECT_NEAR(node.GetLocalScale().x, rest, 0.01f);
    // Breathing: up to 1.1 over a second, back over the next, for as long as it shows.
    world.StepSeconds(0.5);
    EXPECT_GT(node.GetLocalScale().x, rest + 0.03f);
    EXPECT_LT(node.GetLocalScale().x, 1.08f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(node.GetLocalScale().x, 1.1f, 0.01f);
    world.StepSeconds(1.0);
    EXPECT_NEAR(node.GetLocalScale().x, rest, 0.01f);
    world.StepSeconds(10.0);
    EXPECT_TRUE(engine::tween::IsTweening(node));
}

TEST_F(OfferWorld, BetweenStepsRunCountsUpToTheSameNumberWithoutADraw) {
    EnterMenuAt(3);
    world.StepSeconds(2.0);
    const int drawn = Offer().NbrBallsAdded();
    TutoManager::Instance()->StartTuto();
    engine::Random::Script({1.0f}); // a draw would now give the maximum
    Offer().ShowInterStep();
    world.Step(1, 0.05);
    EXPECT_FALSE(TutoView::Instance()->m_Visible) << "the count-up hides the hint";
    world.Step(6, 0.05);
    EXPECT_FLOAT_EQ(Find("N_Button").GetTransform().GetLocalScale().x, View().RestScale().x)
        << "popped in again, the old breathing stopped";
    world.Step(9, 0.05);
    EXPECT_EQ(Number(), std::to_string(drawn));
    EXPECT_EQ(Offer().NbrBallsAdded(), drawn);
    EXPECT_TRUE(engine::Random::HasScriptedDraws()) << "the between-steps run draws nothing";
    EXPECT_FLOAT_EQ(Find("N_Button").GetTransform().GetLocalScale().x, 1.1f);
}

// ---------------------------------------------------------------------------------------------
// The tap, and the game start.

TEST_F(OfferWorld, TapDuringTheCountUpStartsTheVideoAtOnceAndTheCountUpEndsHidden) {
    EnterMenuAt(3);
    world.Step(6, 0.05);
    Tap("RVAddMoreBallsButton");
    EXPECT_EQ(ads->m_RewardedVideos, 1);
    EXPECT_FALSE(ButtonShown());
    world.StepSeconds(1.0);
    EXPECT_EQ(Number(), std::to_string(Offer().NbrBallsAdded()));
    EXPECT_FALSE(ButtonShown()) << "the count-up does not bring the button back";

    // A skipped video grants nothing and leaves the button hidden.
    ads->EndRewarded(false);
    world.StepSeconds(1.0);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(ads->m_RewardedVideos, 1);
}

TEST_F(OfferWorld, GameStartHidesTheButton) {
    EnterMenuAt(3);
    world.StepSeconds(1.0);
    ASSERT_TRUE(ButtonShown());
    StartGame();
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(ads->m_RewardedVideos, 0);
}

TEST_F(OfferWorld, VideoEndingAfterAReloadGrantsNothing) {
    EnterMenuAt(3);
    world.StepSeconds(1.0);
    Tap("RVAddMoreBallsButton");
    InGameView::Instance()->RestartGame();
    world.Step(2);
    ASSERT_EQ(loads, 2);
    ads->EndRewarded(true); // the old manager is gone: nothing runs, nothing fails
    world.StepSeconds(1.0);
    EXPECT_EQ(ads->m_RewardedVideos, 1);
}

// ---------------------------------------------------------------------------------------------
// What the video grants, in a real level.

class OfferInLevel : public ::testing::Test {
protected:
    OfferInLevel() {
        world.GetStore().SetInt(StoreKeys::c_Level, 3);
        world.GetPublisher().m_Cohort = c_Cohort;
        world.LoadGame();
    }

    RVAddMoreBallsManager& Offer() { return *RVAddMoreBallsManager::Instance(); }
    int InFirstBucket() { return world.Bucket(0).NbBallInsideBuffer(); }
    // Long enough for every extra ball to be made (0.5 s, then one every 0.1 s) and to fall.
    void WaitForTheExtraBalls() { world.StepSeconds(0.5 + 0.1 * Offer().NbrBallsAdded() + 3.0); }

    FlowWorld world;
};

TEST_F(OfferInLevel, WatchedVideoDropsTheDrawnBallsIntoTheFirstBucket) {
    ASSERT_TRUE(world.WaitForStepZero());
    world.StepSeconds(1.0);
    const int first = InFirstBucket();
    const int extra = Offer().NbrBallsAdded();
    ASSERT_GE(extra, 5);
    RVAddMoreBallsView::Instance()->ButtonClicked();
    EXPECT_EQ(world.GetPublisher().GetCalls("ShowRewardedVideo").size(), 1u);
    EXPECT_TRUE(world.Bucket(0).IsReceivingExtraBalls())
        << "the controlled bucket was told to take the extra balls";
    world.Step();
    EXPECT_FALSE(world.Player().m_CanMove) << "control pauses while they come";
    world.StepSeconds(1.6);
    EXPECT_TRUE(world.Player().m_CanMove);
    WaitForTheExtraBalls();
    EXPECT_EQ(InFirstBucket(), first + extra);
    EXPECT_EQ(world.Game().Ledger().Added(), extra);
    EXPECT_EQ(world.Game().GetCurrentStep(), 0) << "extra balls do not end the step";
}

// A video that ends while the first balls still fall (a player quick to tap, a video that
// closes at once): the extra balls may arrive before or after the first step begins, when the
// first bucket stops taking balls unless told to. Each reaches it all the same.
TEST(RVAddMoreBallsInLevel, VideoEndingBeforeTheFirstStepStillGrantsEveryBall) {
    auto load = [](FlowWorld& world) {
        world.GetStore().SetInt(StoreKeys::c_Level, 3);
        world.GetPublisher().m_Cohort = c_Cohort;
        world.LoadGame();
    };
    double firstStep = 0.0;
    {
        FlowWorld world;
        load(world);
        ASSERT_TRUE(world.WaitForStepZero());
        firstStep = world.GetTime().GetTimeExact();
    }
    // When the video ends, in seconds of game time after the first frame.
    for (const double end : {0.2, firstStep - 0.4, firstStep - 0.05}) {
        FlowWorld world;
        load(world);
        world.StepSeconds(end - world.GetTime().GetTimeExact());
        ASSERT_EQ(world.Game().GetCurrentStep(), -1) << end;
        const int extra = RVAddMoreBallsManager::Instance()->NbrBallsAdded();
        RVAddMoreBallsView::Instance()->ButtonClicked();
        ASSERT_TRUE(world.WaitForStepZero());
        world.StepSeconds(0.5 + 0.1 * extra + 3.0);
        EXPECT_EQ(world.Bucket(0).NbBallInsideBuffer(), world.Game().Ledger().Start() + extra)
            << "video ended at " << end << " s, the first step began at " << firstStep << " s";
        // Only the first step's bucket is told: the next one takes no extra balls.
        world.Game().NextStep();
        EXPECT_FALSE(world.Bucket(1).IsReceivingExtraBalls()) << end;
    }
}

TEST_F(OfferInLevel, SkippedVideoOrGameStartGrantsNothing) {
    ASSERT_TRUE(world.WaitForStepZero());
    world.StepSeconds(1.0);
    const int first = InFirstBucket();
    world.GetPublisher().m_RewardedWatched = false;
    RVAddMoreBallsView::Instance()->ButtonClicked();
    EXPECT_FALSE(world.Bucket(0).IsReceivingExtraBalls());
    world.States().StartGame();
    WaitForTheExtraBalls();
    EXPECT_EQ(InFirstBucket(), first);
    EXPECT_EQ(world.Game().Ledger().Added(), 0);
}

TEST_F(OfferInLevel, GameStartWithoutATapAddsNoBalls) {
    ASSERT_TRUE(world.WaitForStepZero());
    world.StepSeconds(1.0);
    const int first = InFirstBucket();
    world.States().StartGame();
    world.StepSeconds(3.0);
    EXPECT_FALSE(RVAddMoreBallsView::Instance()->m_Button->GetGameObject().IsActiveSelf());
    EXPECT_EQ(InFirstBucket(), first);
    EXPECT_EQ(world.Game().Ledger().Added(), 0);
    EXPECT_TRUE(world.GetPublisher().GetCalls("ShowRewardedVideo").empty());
}

} // namespace
