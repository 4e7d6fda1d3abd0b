// How the built-in player times a level: its length, the time after the third star, the waits.
#include "game/autoplay/PaceMeter.h"

#include <gtest/gtest.h>

namespace {

using Frame = PaceMeter::Frame;

// A two-step level sampled every half second: step 0 can be pressed at first, is pressed and
// pours out at 2 s; the stragglers fall until 3 s; step 1's press comes back at 4.5 s; it pours
// out at 6 s, the third star comes at 6.5 s and the result at 7 s.
PaceMeter PlayTwoSteps() {
    PaceMeter meter;
    meter.Begin(10.0);
    const struct {
        double at;
        int step;
        bool poured;
        bool canPress;
        int moving;
    } frames[] = {
        {10.0, 0, false, true, 0},  {10.5, 0, false, false, 8}, {12.0, 0, true, false, 20},
        {12.5, 0, true, false, 6},  {13.0, 0, true, false, 2},  {13.5, 1, false, false, 0},
        {14.0, 1, false, false, 0}, {14.5, 1, false, true, 0},  {15.0, 1, false, false, 9},
        {16.0, 1, true, false, 30}, {16.5, 1, true, false, 12}, {17.0, 1, true, false, 3},
    };
    for (const auto& f : frames) {
        meter.Sample(Frame{.now = f.at,
                           .step = f.step,
                           .poured = f.poured,
                           .canPress = f.canPress,
                           .ballsMoving = f.moving,
                           .ballsInPlay = f.moving * 2});
        if (f.at == 16.5) {
            meter.ThirdStar(f.at);
        }
    }
    meter.End(17.0);
    return meter;
}

TEST(PaceMeter, TimesTheLevelAndWhatFollowsTheThirdStar) {
    const PaceMeter meter = PlayTwoSteps();
    EXPECT_DOUBLE_EQ(meter.Seconds(), 7.0);
    ASSERT_TRUE(meter.AfterThirdStar());
    EXPECT_DOUBLE_EQ(*meter.AfterThirdStar(), 0.5);
    EXPECT_EQ(meter.PeakBalls(), 60);
}

TEST(PaceMeter, WaitsRunFromEachPourOutToTheNextPressOrTheResult) {
    const PaceMeter meter = PlayTwoSteps();
    ASSERT_EQ(meter.PourWaits().size(), 2u);
    EXPECT_DOUBLE_EQ(meter.PourWaits()[0], 2.5) << "poured out at 12 s, pressable again at 14.5 s";
    EXPECT_DOUBLE_EQ(meter.PourWaits()[1], 1.0) << "the last pour waits for the result";
    // Idle: unable to press with fewer than 5 balls moving, from 13 s to 14.5 s.
    EXPECT_DOUBLE_EQ(meter.LongestWait(), 1.5);
}

TEST(PaceMeter, NothingIsCountedBeforeTheFirstPlayingFrame) {
    PaceMeter meter;
    meter.Sample(Frame{.now = 1.0, .poured = true, .ballsInPlay = 40});
    meter.ThirdStar(1.0);
    EXPECT_FALSE(meter.HasBegun());
    EXPECT_EQ(meter.PeakBalls(), 0);
    EXPECT_FALSE(meter.AfterThirdStar());
    meter.Begin(5.0);
    meter.Sample(Frame{.now = 5.0});
    meter.End(6.0);
    EXPECT_TRUE(meter.PourWaits().empty());
    EXPECT_DOUBLE_EQ(meter.LongestWait(), 1.0) << "unable to press, nothing moving";
}

} // namespace
