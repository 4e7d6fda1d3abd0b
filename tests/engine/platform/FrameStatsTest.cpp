/*
 * Feeds known frame times to the statistics and compares the whole summary line, so both the
 * figures and their four-decimal format are fixed.
 */
#include "engine/platform/FrameStats.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameStatsTest, SummarisesTheMeanTheMedianTheHeaviestTwentiethAndTheWorst) {
    engine::FrameStats stats;
    // 40 frames: 38 of 1 ms, then 3 ms and 9 ms. The slowest 5% are the last two.
    for (int i = 0; i < 38; ++i) {
        stats.Add(1.0);
    }
    stats.Add(3.0);
    stats.Add(9.0);
    // The mean is (38 + 3 + 9) / 40 = 1.25, and the heavy figure averages 3 and 9.
    EXPECT_EQ(stats.Summary(), "frame-stats frames=40 mean_ms=1.2500 p50_ms=1.0000 "
                               "heavy_ms=6.0000 max_ms=9.0000");
}

TEST(FrameStatsTest, AFewFramesStillHaveAHeavyOneAndNoFramesSayZero) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.Summary(), "frame-stats frames=0");
    for (double milliseconds : {4.0, 2.0, 3.0, 1.0, 10.0}) {
        stats.Add(milliseconds);
    }
    // Five percent of five frames is less than one, yet one frame still counts as heavy.
    EXPECT_EQ(stats.Summary(), "frame-stats frames=5 mean_ms=4.0000 p50_ms=3.0000 "
                               "heavy_ms=10.0000 max_ms=10.0000");
}

} // namespace
