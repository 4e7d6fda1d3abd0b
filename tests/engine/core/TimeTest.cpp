/*
 * Checks the game clock alone and then inside a running world. The first tests feed frame lengths
 * to BeginFrame and read back the frame count, the scaled time and the unscaled time. The later
 * ones step a test world and record, through callbacks, what behaviours and fixed steps see and in
 * which order the passes of a frame run.
 */
#include "engine/core/Time.h"

#include "Recorder.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using engine::Time;
using ::testing::ElementsAre;

TEST(Time, ClocksStartAtZeroAndAdvanceOncePerFrame) {
    Time time;
    EXPECT_EQ(time.GetFrameCount(), 0);
    EXPECT_EQ(time.GetTimeExact(), 0.0);
    // Two unequal frames tell the sums from the last length: 0.25 + 0.125 = 0.375 in total, while
    // the delta is 0.125.
    time.BeginFrame(0.25);
    time.BeginFrame(0.125);
    EXPECT_EQ(time.GetFrameCount(), 2);
    EXPECT_DOUBLE_EQ(time.GetTimeExact(), 0.375);
    EXPECT_DOUBLE_EQ(time.GetUnscaledTimeExact(), 0.375);
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(time.GetUnscaledDeltaTime(), 0.125f);
}

// The scale asked for and the one the clock should then report; they differ for -1, which is held
// at 0.
struct ScaleCase {
    float scale;
    float effectiveScale;
};

// GoogleTest finds this by argument type and uses it to name the parameter instead of dumping its
// bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "scale " << c.scale;
}

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScale, ScalesGameTimeOnly) {
    Time time;
    // This frame runs before the scale is set and keeps counting in full, so scale 2 gives 0.25 +
    // 0.5 * 2 = 1.25 of game time against 0.75 unscaled.
    time.BeginFrame(0.25);
    time.SetTimeScale(GetParam().scale);
    EXPECT_EQ(time.GetTimeScale(), GetParam().effectiveScale);
    time.BeginFrame(0.25);
    time.BeginFrame(0.25);
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), 0.25f * GetParam().effectiveScale);
    EXPECT_DOUBLE_EQ(time.GetTimeExact(), 0.25 + 0.5 * GetParam().effectiveScale);
    EXPECT_FLOAT_EQ(time.GetUnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(time.GetUnscaledTimeExact(), 0.75);
}

INSTANTIATE_TEST_SUITE_P(Time, TimeScale,
                         ::testing::Values(ScaleCase{1.0f, 1.0f}, ScaleCase{0.5f, 0.5f},
                                           ScaleCase{2.0f, 2.0f}, ScaleCase{0.0f, 0.0f},
                                           ScaleCase{-1.0f, 0.0f}));

TEST(Time, AStalledFrameCountsAsTheLongestFrameOnly) {
    Time time;
    // The cap holds for the unscaled clock as well, and a negative length counts as 0, so time
    // cannot run backwards.
    time.BeginFrame(5.0);
    EXPECT_FLOAT_EQ(time.GetUnscaledDeltaTime(), Time::c_MaximumDeltaTime);
    EXPECT_FLOAT_EQ(time.GetDeltaTime(), Time::c_MaximumDeltaTime);
    EXPECT_NEAR(time.GetTimeExact(), Time::c_MaximumDeltaTime, 1e-7);
    time.BeginFrame(-1.0);
    EXPECT_EQ(time.GetUnscaledDeltaTime(), 0.0f);
}

TEST(Time, BehavioursReadTheClocksOfTheFrameTheyRunIn) {
    test::Journal journal;
    test::TestWorld world;
    test::Recorder* reader = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        reader = &test::AddRecorderObject(scene, journal, "reader");
    });
    std::vector<std::int64_t> frames;
    std::vector<float> times;
    reader->onUpdate = [&](test::Recorder&) {
        frames.push_back(world.GetTime().GetFrameCount());
        times.push_back(world.GetTime().GetTime());
    };
    // 1/32 has an exact binary form, so the sums can be compared without a tolerance.
    world.Step(3, 1.0 / 32);
    EXPECT_THAT(frames, ElementsAre(1, 2, 3));
    EXPECT_THAT(times, ElementsAre(0.03125f, 0.0625f, 0.09375f));
}

// The engine's fixed steps follow game time: as many as the frame covers, none while frozen
// (slow frames: SlowFrameTest.cpp).
TEST(Time, FixedStepsFollowGameTime) {
    test::TestWorld world;
    int steps = 0;
    float stepLength = 0.0f;
    world.GetEngine().SetFixedStep([&](float dt) {
        ++steps;
        stepLength = dt;
    });
    world.GetTime().SetFixedDeltaTime(0.02f);
    world.GetTime().SetFixedDeltaTime(0.0f); // refused: a step takes some time
    world.Step(10, 0.02);
    EXPECT_EQ(steps, 10);
    EXPECT_FLOAT_EQ(stepLength, 0.02f);

    steps = 0;
    // One frame covers 2.5 steps, so dropping the remainder would give 8 steps and rounding up
    // would give 12.
    world.Step(4, 0.05); // 0.2 s: 10 steps, the remainder carried over between frames
    EXPECT_EQ(steps, 10);

    steps = 0;
    world.GetTime().SetTimeScale(0.0f);
    world.Step(5, 0.02);
    EXPECT_EQ(steps, 0);
}

// Takes the journal by reference across a suspension, so the journal must outlive the routine.
engine::Routine NoteNextFrame(test::Journal& journal) {
    co_await engine::NextFrame{};
    journal.lines.push_back("sequence");
}

// The order of one frame's passes; destruction comes last.
TEST(Time, FramePassesRunInOrder) {
    test::Journal journal;
    test::TestWorld world;
    test::Recorder* recorder = nullptr;
    world.LoadScene("level", [&](engine::Scene& scene) {
        recorder = &test::AddRecorderObject(scene, journal, "r");
    });
    world.GetEngine().SetFixedStep([&](float) { journal.lines.push_back("fixed"); });
    world.GetEngine().SetDraw([&] { journal.lines.push_back("draw"); });
    // A delay of 0 does not run the call at once: it waits for its pass in the next frame, after
    // the resumed routines.
    recorder->Invoke(0.0f, [&] { journal.lines.push_back("call"); });
    recorder->StartRoutine(NoteNextFrame(journal));
    // Destroy is called in LateUpdate, yet the object is disabled and destroyed after the draw, so
    // the frame still draws it.
    recorder->onLateUpdate = [&](test::Recorder& self) { engine::Destroy(self.GetGameObject()); };
    // Drops what loading the scene logged, leaving the lines of one frame.
    journal.lines.clear();
    world.Step();
    EXPECT_THAT(journal.lines, ElementsAre("fixed", "r:FirstFrame", "r:Update", "sequence", "call",
                                           "r:LateUpdate", "draw", "r:Disabled", "r:Destroyed"));
}

} // namespace
