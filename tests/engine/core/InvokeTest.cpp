/*
 * Checks delayed and repeating calls that a behaviour schedules through the engine's scheduler.
 * The fixture builds a world with one host behaviour, tests schedule calls on it, and Step then
 * advances the frames in which they fire. Calls made with Note record the frame number, so a test
 * can compare exactly when they ran; others just count.
 */
#include "Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using engine::CallId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Host : engine::Behaviour {};

struct Invokes : ::testing::Test {
    // Members are destroyed in reverse order, so the journal outlives the world whose recorders
    // were given it.
    test::Journal journal;
    test::TestWorld world;
    Host* host = nullptr;
    std::vector<std::int64_t> frames; // the frame of each call

    Invokes() {
        world.LoadScene("level", [this](engine::Scene& scene) {
            host = &scene.CreateObject("host").AddComponent<Host>();
        });
    }
    std::function<void()> Note() {
        // The frame count is read when the call fires, not when Note is called.
        return [this] { frames.push_back(world.GetTime().GetFrameCount()); };
    }
    engine::Scheduler& Scheduler() { return world.GetEngine().GetScheduler(); }
};

struct DelayCase {
    float delay;
    float timeScale;
    std::int64_t frame; // at 60 frames a second
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << "delay " << c.delay << " at time scale " << c.timeScale;
}

// Invokes is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class DelayedCall : public Invokes, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedCall, FiresOnceInTheFrameGameTimeReachesTheDelay) {
    world.GetTime().SetTimeScale(GetParam().timeScale);
    const CallId id = host->Invoke(GetParam().delay, Note());
    EXPECT_TRUE(Scheduler().IsInvoking(id));
    // Far more frames than the largest expected one, 60, so a call that fired twice would show up
    // as well.
    world.Step(200);
    EXPECT_THAT(frames, ElementsAre(GetParam().frame));
    EXPECT_FALSE(Scheduler().IsInvoking(id));
}

// The delay is in game time: 0.5 s at scale 0.5 takes 1 s of frames, hence frame 60, and 1 s at
// scale 2 takes half a second, hence 30. Zero and negative delays fire in the next frame stepped.
INSTANTIATE_TEST_SUITE_P(Invoke, DelayedCall,
                         ::testing::Values(DelayCase{0.5f, 1.0f, 30}, DelayCase{1.0f, 1.0f, 60},
                                           DelayCase{0.5f, 0.5f, 60}, DelayCase{1.0f, 2.0f, 30},
                                           DelayCase{0.0f, 1.0f, 1}, DelayCase{-3.0f, 1.0f, 1}));

TEST_F(Invokes, FrozenGameTimeHoldsDelayedCalls) {
    world.GetTime().SetTimeScale(0.0f);
    host->Invoke(0.1f, Note());
    world.Step(100);
    EXPECT_THAT(frames, IsEmpty());
}

// Frames of uneven length, some longer than the interval: after each, the call count is what
// the game time covers, so a long frame makes up its calls and the schedule never drifts.
TEST_F(Invokes, RepeatingCallsCatchUpAcrossLongFramesWithoutDrift) {
    int calls = 0;
    // Both values are exact in binary, so the casts to float lose nothing and the expected count
    // uses the same schedule as the scheduler.
    constexpr double delay = 0.125;
    constexpr double interval = 0.0625;
    host->InvokeRepeating(static_cast<float>(delay), static_cast<float>(interval),
                          [&] { ++calls; });
    const double frameLengths[] = {1.0 / 60, 0.3,      1.0 / 60, 1.0 / 60, 0.01, 0.2,
                                   1.0 / 3,  1.0 / 60, 1.0 / 60, 0.05,     0.05, 0.05};
    for (int round = 0; round < 20; ++round) {
        for (const double length : frameLengths) {
            world.Step(1, length);
            const double t = world.GetTime().GetTimeExact();
            // A deadline on a frame boundary counts, whatever the rounding of the sum.
            const double reached = t + 1e-7;
            // The first call comes at the delay and one more after each whole interval. At t =
            // 0.32, (0.32 - 0.125) / 0.0625 is 3.12, so 1 + 3 = 4 calls.
            const int expected =
                reached < delay ? 0
                                : 1 + static_cast<int>(std::floor((reached - delay) / interval));
            ASSERT_EQ(calls, expected) << "at " << t << " s";
        }
    }
}

TEST_F(Invokes, RepeatingCallsKeepTheirFramesAtSixtyFramesASecond) {
    host->InvokeRepeating(0.25f, 0.25f, Note());
    world.Step(120);
    EXPECT_THAT(frames, ElementsAre(15, 30, 45, 60, 75, 90, 105, 120));
}

class NoInterval : public Invokes, public ::testing::WithParamInterface<float> {};

TEST_P(NoInterval, RepeatsOnceAFrame) {
    host->InvokeRepeating(0.0f, GetParam(), Note());
    // Without a positive interval there is nothing to catch up, so even these 0.3 s frames make
    // one call each.
    world.Step(3, 0.3);
    world.Step(2);
    EXPECT_THAT(frames, ElementsAre(1, 2, 3, 4, 5));
}

INSTANTIATE_TEST_SUITE_P(Invoke, NoInterval, ::testing::Values(0.0f, -1.0f));

TEST_F(Invokes, CancelledCallsNeverFire) {
    const CallId once = host->Invoke(0.5f, Note());
    const CallId repeating = host->InvokeRepeating(0.1f, 0.1f, Note());
    host->CancelInvoke(once);
    host->CancelInvoke(repeating);
    EXPECT_FALSE(Scheduler().IsInvoking(once));
    world.Step(60);
    EXPECT_THAT(frames, IsEmpty());

    host->Invoke(0.5f, Note());
    host->InvokeRepeating(0.1f, 0.1f, Note());
    // Cancels by owner, without the ids, where the first half named each call.
    host->CancelInvokes();
    world.Step(60);
    EXPECT_THAT(frames, IsEmpty());
}

TEST_F(Invokes, RepeatingCallCanCancelItselfEvenWithinACatchUp) {
    int calls = 0;
    // Declared ahead of the lambda, which captures it by reference and reads it when the third
    // call fires, after the assignment.
    CallId id = 0;
    id = host->InvokeRepeating(0.0f, 0.01f, [&] {
        if (++calls == 3) {
            host->CancelInvoke(id);
        }
    });
    // Calls fall due at 0, 0.01 and so on up to 0.2. The third cancels the series, so the other 18
    // due in this frame must be dropped too.
    world.Step(1, 0.2); // covers 21 calls
    world.Step(5);
    EXPECT_EQ(calls, 3);
}

TEST_F(Invokes, CallsGoOnWhileTheOwnerIsInactiveAndEndWithItsDestruction) {
    host->InvokeRepeating(0.0f, 0.0f, Note());
    host->GetGameObject().SetActive(false);
    world.Step(2);
    EXPECT_THAT(frames, ElementsAre(1, 2));

    engine::Destroy(host->GetGameObject());
    world.Step(3);
    EXPECT_THAT(frames, ElementsAre(1, 2, 3)) << "the owner lasts until the end of its frame";
}

TEST_F(Invokes, DestroyingTheBehaviourAloneEndsItsCalls) {
    test::Recorder& other = host->GetGameObject().AddComponent<test::Recorder>(journal, "other");
    int hostCalls = 0;
    other.InvokeRepeating(0.0f, 0.0f, Note());
    host->InvokeRepeating(0.0f, 0.0f, [&] { ++hostCalls; });
    engine::Destroy(other);
    // Only the component was destroyed, so its call fires in frame 1 and then ends, while the host
    // on the same object fires in all three frames.
    world.Step(3);
    EXPECT_THAT(frames, ElementsAre(1));
    EXPECT_EQ(hostCalls, 3);
}

TEST_F(Invokes, CallsMayScheduleMoreCallsWhileTheyFire) {
    int inner = 0;
    host->Invoke(0.0f, [&] {
        for (int i = 0; i < 64; ++i) {
            // A delay of 0 is due at once, yet these must not join the pass that is running;
            // otherwise a call that reschedules itself with no delay could keep a frame from
            // ending.
            host->Invoke(0.0f, [&] { ++inner; });
        }
    });
    world.Step();
    EXPECT_EQ(inner, 0) << "calls added while calls fire wait for the next pass";
    world.Step();
    EXPECT_EQ(inner, 64);
}

} // namespace
