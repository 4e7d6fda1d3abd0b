#include "Recorder.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double c_Frame = test::TestWorld::c_FrameSeconds;
constexpr double c_Step = 1.0f / 60.0f; // the default fixed step, as the engine keeps it
// A frame counts at most this much game time by default: three fixed steps.
constexpr double c_MostGameTime = engine::Time::c_DefaultMaxFixedStepsPerFrame * c_Step;

// One behaviour that notes the clocks it reads in each update, a game-time tween (linear, 0 to
// 10 over 10 s) and the engine's fixed steps, counted per frame.
struct SlowWorld {
    SlowWorld() {
        world.LoadScene("level", [this](engine::Scene& scene) {
            recorder = &test::AddRecorderObject(scene, journal, "r");
        });
        world.GetEngine().SetFixedStep([this](float) { ++steps; });
        recorder->onUpdate = [this](test::Recorder&) {
            seenDelta = world.GetTime().GetDeltaTime();
            seenUnscaledDelta = world.GetTime().GetUnscaledDeltaTime();
        };
        engine::tween::Float(*recorder, 0.0f, 10.0f, 10.0f, [this](float v) {
            tween = v;
        }).SetEase(engine::Ease::Linear);
        world.Step(6);
    }

    // Runs one frame of `seconds` and answers how many fixed steps it took.
    int Frame(double seconds) {
        const int before = steps;
        world.GetEngine().Frame(seconds);
        return steps - before;
    }

    test::Journal journal;
    test::TestWorld world;
    test::Recorder* recorder = nullptr;
    int steps = 0;
    float seenDelta = -1.0f;
    float seenUnscaledDelta = -1.0f;
    float tween = -1.0f;
};

// A frame longer than three steps of game time counts three, whatever its length or the time
// scale: behaviours, tweens and physics all see the same shortened frame, and the next normal
// frame takes one step, as if the slow one had been short.
TEST(SlowFrame, PlaysInSlowMotionOnEveryClock) {
    const struct {
        double seconds;
        float timeScale;
        int steps;
        double gameSeconds; // what the frame counts
    } cases[] = {
        {0.5, 1.0f, 3, c_MostGameTime},
        {30.0, 1.0f, 3, c_MostGameTime},
        {c_MostGameTime, 1.0f, 3, c_MostGameTime},
        {0.04, 1.0f, 2, 0.04}, // within the bound: counted whole, the remainder carried
        {0.5, 0.5f, 3, c_MostGameTime},
        {0.5, 2.0f, 3, c_MostGameTime},
        {0.02, 2.0f, 2, 0.04},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at scale " << c.timeScale);
        SlowWorld w;
        const engine::Time& time = w.world.GetTime();
        w.world.GetTime().SetTimeScale(c.timeScale);
        const double timeBefore = time.GetTimeExact();
        const double unscaledBefore = time.GetUnscaledTimeExact();
        const float tweenBefore = w.tween;

        EXPECT_EQ(w.Frame(c.seconds), c.steps);
        EXPECT_NEAR(time.GetTimeExact() - timeBefore, c.gameSeconds, 1e-7);
        EXPECT_NEAR(time.GetUnscaledTimeExact() - unscaledBefore, c.gameSeconds / c.timeScale,
                    1e-7);
        EXPECT_NEAR(w.seenDelta, c.gameSeconds, 1e-7);
        EXPECT_NEAR(w.seenUnscaledDelta, c.gameSeconds / c.timeScale, 1e-7);
        EXPECT_NEAR(w.tween - tweenBefore, c.gameSeconds, 1e-5);

        w.world.GetTime().SetTimeScale(1.0f);
        EXPECT_EQ(w.Frame(c_Frame), 1) << "the slow frame left no debt";
    }
}

// Slow frame after slow frame, each takes the same three steps: nothing piles up, and game time
// and the physics stay within a step of each other.
TEST(SlowFrame, SustainedSlowFramesLeaveNoDebt) {
    SlowWorld w;
    const double start = w.world.GetTime().GetTimeExact();
    const int stepsBefore = w.steps;
    std::vector<int> perFrame;
    for (int i = 0; i < 200; ++i) {
        perFrame.push_back(w.Frame(i % 2 == 0 ? 0.25 : 1.0));
    }
    EXPECT_EQ(perFrame, std::vector<int>(200, 3));
    const double gameTime = w.world.GetTime().GetTimeExact() - start;
    EXPECT_NEAR(gameTime, 200 * c_MostGameTime, 1e-6);
    const double physicsTime = (w.steps - stepsBefore) * c_Step;
    EXPECT_GE(gameTime - physicsTime, -1e-6);
    EXPECT_LT(gameTime - physicsTime, c_Step);

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.Frame(c_Frame), 1);
    }
}

// The bound can be set: a long frame takes that many steps and counts that much time.
TEST(SlowFrame, TheBoundIsTheTimesToSet) {
    const struct {
        int set;
        int bound;
    } cases[] = {{1, 1}, {8, 8}, {0, 1}, {-2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        SlowWorld w;
        w.world.GetTime().SetMaxFixedStepsPerFrame(c.set);
        EXPECT_EQ(w.world.GetTime().GetMaxFixedStepsPerFrame(), c.bound);
        const double before = w.world.GetTime().GetTimeExact();
        EXPECT_EQ(w.Frame(0.3), c.bound);
        EXPECT_NEAR(w.world.GetTime().GetTimeExact() - before, c.bound * c_Step, 1e-7);
        EXPECT_EQ(w.Frame(c_Frame), 1);
    }
}

// Frames of the virtual clock are never shortened: a fixed step each, and the clocks advance
// by exactly what they were told.
TEST(SlowFrame, RegularFramesAreCountedWhole) {
    SlowWorld w;
    const engine::Time& time = w.world.GetTime();
    double expected = time.GetTimeExact();
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(w.Frame(c_Frame), 1) << "frame " << i;
        expected += c_Frame;
    }
    EXPECT_EQ(time.GetTimeExact(), expected);
    EXPECT_EQ(w.Frame(1.0 / 30.0), 2);
    EXPECT_EQ(w.Frame(0.005), 0);
}

} // namespace
