/*
 * Checks when haptic pulses reach the recording haptics service and when they are dropped. Two
 * gates apply to each pulse: the vibration switch, which is loaded from the store on the manager's
 * first frame, and a minimum spacing since the last pulse sent. Queued beats pass through the same
 * gates but are used up one by one as frames run. The fixture resets the static state, loads a
 * scene with one manager and steps game time, so tests choose exactly how far apart calls fall.
 */
#include "game/feedback/HapticManager.h"

#include "game/core/StoreKeys.h"
#include "game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using services::HapticTypes;

// The switch and the spacing are class-wide and outlive each test's engine, whose clock
// starts at 0 again: every test sets what it relies on.
class HapticManagerTest : public ::testing::Test {
protected:
    // The store is written before the scene loads, because the manager takes its switch from
    // there; setting canVibrate directly would be overwritten on the first frame.
    void Load(bool vibrationOn) {
        world.GetStore().SetInt(StoreKeys::c_SwitchVibrate, vibrationOn ? 1 : 0);
        HapticManager::m_LastHaptic = 0.0f;
        HapticManager::m_HapticFrequency = 0.6f;
        world.LoadScene("s", [this](engine::Scene& scene) {
            haptics = &scene.CreateObject("HapticManager").AddComponent<HapticManager>();
        });
        // Runs the manager's first frame, after which canVibrate matches the stored value.
        world.Step();
    }

    // Steps frames until game time reaches `seconds`.
    void StepTo(double seconds, double frameSeconds = test::TestWorld::c_FrameSeconds) {
        // The small margin absorbs rounding in the summed frame times; without it a clock a hair
        // short of the target would run one frame too many. Time only moves forward, so a target
        // already reached steps nothing.
        while (world.GetTime().GetTimeExact() + 1e-9 < seconds) {
            world.Step(1, frameSeconds);
        }
    }

    std::vector<HapticTypes> Sent() { return world.GetHaptics().GetTypes(); }

    GameWorld world;
    HapticManager* haptics = nullptr;
};

} // namespace

// Pins the numbers, so reordering or inserting an enumerator fails here instead of silently
// changing what a cast sends.
TEST(HapticTypes, KeepTheirPlatformValues) {
    EXPECT_EQ(static_cast<int>(HapticTypes::Selection), 0);
    EXPECT_EQ(static_cast<int>(HapticTypes::Success), 1);
    EXPECT_EQ(static_cast<int>(HapticTypes::Warning), 2);
    EXPECT_EQ(static_cast<int>(HapticTypes::Failure), 3);
    EXPECT_EQ(static_cast<int>(HapticTypes::LightImpact), 4);
    EXPECT_EQ(static_cast<int>(HapticTypes::MediumImpact), 5);
    EXPECT_EQ(static_cast<int>(HapticTypes::HeavyImpact), 6);
    EXPECT_EQ(static_cast<int>(HapticTypes::None), 7);
}

TEST_F(HapticManagerTest, EachPulseSendsItsTypeWithoutVibrationFallback) {
    struct Case {
        void (*pulse)();
        HapticTypes type;
    };
    const Case cases[] = {
        {&HapticManager::Soft, HapticTypes::LightImpact},
        {&HapticManager::ImpactLight, HapticTypes::LightImpact},
        {&HapticManager::ImpactMedium, HapticTypes::MediumImpact},
        {&HapticManager::ImpactHeavy, HapticTypes::HeavyImpact},
        {&HapticManager::Success, HapticTypes::Success},
        {&HapticManager::Failure, HapticTypes::Failure},
    };
    Load(true);
    // Starts past the first 0.6 s, since m_LastHaptic is 0 and earlier pulses would be dropped.
    double at = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        StepTo(at);
        world.GetHaptics().ClearCalls();
        c.pulse();
        ASSERT_EQ(world.GetHaptics().GetCalls().size(), 1u);
        EXPECT_EQ(world.GetHaptics().GetCalls()[0].type, c.type);
        EXPECT_FALSE(world.GetHaptics().GetCalls()[0].fallbackToVibration);
        EXPECT_FLOAT_EQ(HapticManager::m_LastHaptic, world.GetTime().GetTime());
        // Just over the 0.6 s spacing, so no case is held back by the one before it.
        at += 0.7;
    }
}

TEST_F(HapticManagerTest, VibrationOffSendsNothing) {
    Load(false);
    // Far beyond the spacing, which leaves the switch as the only reason for silence.
    StepTo(2.0);
    for (void (*pulse)() :
         {&HapticManager::Soft, &HapticManager::ImpactLight, &HapticManager::ImpactMedium,
          &HapticManager::ImpactHeavy, &HapticManager::Success, &HapticManager::Failure}) {
        pulse();
    }
    EXPECT_TRUE(Sent().empty());
    // A pulse blocked by the switch must not move the time stamp, or it would delay the next real
    // one.
    EXPECT_EQ(HapticManager::m_LastHaptic, 0.0f);
}

TEST_F(HapticManagerTest, NothingIsSentInTheFirstSpacingAfterLaunch) {
    Load(true);
    // Negative means no pulse yet, as game time is never below 0.
    double firstPulse = -1.0;
    while (firstPulse < 0.0 && world.GetTime().GetTimeExact() < 2.0) {
        HapticManager::Soft();
        if (!Sent().empty()) {
            firstPulse = world.GetTime().GetTimeExact();
        }
        world.Step();
    }
    // The spacing counts from time 0 as if a pulse had gone out then. Polling once per frame finds
    // the first accepted call strictly after 0.6 s and at most one frame later.
    EXPECT_GT(firstPulse, 0.6);
    EXPECT_LE(firstPulse, 0.6 + test::TestWorld::c_FrameSeconds + 1e-6);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(HapticManagerTest, TenBallsWithinHalfASecondGiveOneMediumPulse) {
    Load(true);
    StepTo(1.0);
    for (int ball = 0; ball < 10; ++ball) {
        HapticManager::ImpactMedium();
        // Calls fall at about 1.0, 1.05 and so on up to 1.45, the last some 0.45 s after the
        // first, so only the first gets through.
        StepTo(1.0 + 0.05 * (ball + 1));
    }
    EXPECT_EQ(Sent(), std::vector<HapticTypes>{HapticTypes::MediumImpact});
}

TEST_F(HapticManagerTest, SoftAfterAMediumIsDroppedInsideTheSpacingAndSentAfterIt) {
    struct Case {
        double delay;
        std::vector<HapticTypes> sent;
    };
    const Case cases[] = {
        {0.3, {HapticTypes::MediumImpact}},
        {0.7, {HapticTypes::MediumImpact, HapticTypes::LightImpact}},
    };
    Load(true);
    double at = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        world.GetHaptics().ClearCalls();
        StepTo(at);
        HapticManager::ImpactMedium();
        StepTo(at + c.delay);
        HapticManager::Soft();
        EXPECT_EQ(Sent(), c.sent);
        // A dropped pulse is not queued for later.
        StepTo(at + 1.5);
        EXPECT_EQ(Sent(), c.sent);
        // Leaves more than the spacing after the previous case's last pulse, which was at most 0.7
        // s in.
        at += 2.0;
    }
}

TEST_F(HapticManagerTest, ImpactMediumBeatWithVibrationOffQueuesNothing) {
    Load(false);
    haptics->ImpactMediumBeat();
    haptics->ImpactMediumBeat();
    EXPECT_EQ(haptics->m_NbrMediumHaptic, 0);

    // Set directly, to show that beats refused while the switch was off do not appear once it is
    // on.
    HapticManager::canVibrate = true;
    StepTo(2.0);
    EXPECT_TRUE(Sent().empty());
}

// Frames of 0.015 s: a beat goes every second frame (0.03 s), the first 0.02 s rule apart.
TEST_F(HapticManagerTest, BeatQueueUsesOneBeatPerIntervalButKeepsTheSpacing) {
    constexpr double c_Frame = 0.015;
    Load(true);
    StepTo(1.0, c_Frame);
    for (int i = 0; i < 40; ++i) {
        haptics->ImpactMediumBeat();
    }
    EXPECT_EQ(haptics->m_NbrMediumHaptic, 40);

    world.Step(1, c_Frame);
    EXPECT_EQ(haptics->m_NbrMediumHaptic, 39);
    EXPECT_EQ(Sent().size(), 1u);
    world.Step(1, c_Frame);
    EXPECT_EQ(haptics->m_NbrMediumHaptic, 39) << "0.015 s is inside the beat interval";
    world.Step(1, c_Frame);
    EXPECT_EQ(haptics->m_NbrMediumHaptic, 38);
    EXPECT_EQ(Sent().size(), 1u) << "the second beat falls inside the spacing: used up silently";

    // The rest take 38 × 0.03 s = 1.14 s: only the first beat more than 0.6 s after the first
    // pulse gets through.
    world.Step(80, c_Frame);
    // The 80 frames cover 1.2 s, more than the 1.14 s the remaining beats need.
    EXPECT_EQ(haptics->m_NbrMediumHaptic, 0);
    // A third pulse would need more than 1.2 s after the first, but the last beat falls about 39 ×
    // 0.03 = 1.17 s after it.
    EXPECT_EQ(Sent(),
              (std::vector<HapticTypes>{HapticTypes::MediumImpact, HapticTypes::MediumImpact}));
}

TEST_F(HapticManagerTest, QueuedBeatsWaitWhileVibrationIsOff) {
    Load(true);
    StepTo(1.0);
    haptics->ImpactMediumBeat();
    HapticManager::canVibrate = false;
    world.Step(10);
    // Unlike a beat that falls inside the spacing, one held back by the switch is kept in the
    // count.
    EXPECT_EQ(haptics->m_NbrMediumHaptic, 1);
    HapticManager::canVibrate = true;
    world.Step();
    EXPECT_EQ(haptics->m_NbrMediumHaptic, 0);
    EXPECT_EQ(Sent(), std::vector<HapticTypes>{HapticTypes::MediumImpact});
}

TEST_F(HapticManagerTest, StoredSwitchDecidesOnTheFirstFrame) {
    struct Case {
        int stored;
        bool on;
    };
    // Only a stored 1 means on; 2 stands for an unexpected value and reads as off.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored);
        world.GetStore().SetInt(StoreKeys::c_SwitchVibrate, c.stored);
        // Starts from the opposite of the expected result, so the check cannot pass on a leftover
        // value.
        HapticManager::canVibrate = !c.on;
        world.LoadScene("s", [](engine::Scene& scene) {
            scene.CreateObject("HapticManager").AddComponent<HapticManager>();
        });
        EXPECT_EQ(HapticManager::canVibrate, !c.on) << "not before the first frame";
        world.Step();
        EXPECT_EQ(HapticManager::canVibrate, c.on);
        // Reading the switch must not rewrite it: the stored 2 stays 2.
        EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_SwitchVibrate), c.stored);
    }
}

TEST_F(HapticManagerTest, SwitchOnOffFlipsAndStores) {
    Load(false);
    HapticManager::SwitchOnOff();
    EXPECT_TRUE(HapticManager::canVibrate);
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_SwitchVibrate), 1);
    HapticManager::SwitchOnOff();
    EXPECT_FALSE(HapticManager::canVibrate);
    EXPECT_EQ(world.GetStore().GetInt(StoreKeys::c_SwitchVibrate), 0);

    // Changes the store behind the manager's back; canVibrate is still false until refreshIsMute
    // reads it again.
    world.GetStore().SetInt(StoreKeys::c_SwitchVibrate, 1);
    haptics->refreshIsMute();
    EXPECT_TRUE(HapticManager::canVibrate);
}
