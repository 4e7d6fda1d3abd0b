/*
 * Checks how hardware figures become points, how the points of one part add up to its rank, and
 * how the processor and graphics ranks combine into the device's. The tables put figures on both
 * sides of a threshold, with the sum beside each row, so a shifted threshold or rank limit shows
 * as a wrong rank. The last test rates the real host and can therefore check only bounds.
 */
#include "game/level/DeviceRating.h"

#include "engine/platform/DeviceInfo.h"
#include "game/level/CPURating.h"
#include "game/level/GPURating.h"

#include <gtest/gtest.h>

// Each figure earns 0 to 3 points on its own. The rows place the rank changes at sums of 1, 4 and
// 7: losing one megabyte, from 1200 to 1199, takes 7 down to 6 and HIGH_END down to MID_END.
TEST(DeviceRating, ProcessorPointsFollowTheThresholds) {
    struct Case {
        int cores;
        int mhz;
        int ram;
        DeviceRank rank;
    };
    const Case cases[] = {
        {8, 2000, 4000, DeviceRank::HIGH_END},     // 3 + 3 + 3
        {8, 2000, 1200, DeviceRank::HIGH_END},     // 3 + 3 + 1 = 7
        {8, 2000, 1199, DeviceRank::MID_END},      // 3 + 3 + 0 = 6
        {7, 1999, 3999, DeviceRank::MID_END},      // 2 + 2 + 2
        {4, 1400, 1200, DeviceRank::MID_END},      // 2 + 1 + 1 = 4
        {4, 1400, 1199, DeviceRank::LOW_END},      // 2 + 1 + 0 = 3
        {3, 1699, 2499, DeviceRank::LOW_END},      // 1 + 1 + 1
        {1, 1400, 0, DeviceRank::LOW_END},         // 0 + 1 + 0 = 1
        {1, 1399, 1199, DeviceRank::VERY_LOW_END}, // nothing
        {0, 0, 0, DeviceRank::VERY_LOW_END},
    };
    for (const Case& c : cases) {
        const CPURating rating = CPURating::Rate("cpu", c.cores, c.mhz, c.ram);
        EXPECT_EQ(rating.rank, c.rank)
            << c.cores << " cores, " << c.mhz << " MHz, " << c.ram << " MB";
        EXPECT_EQ(rating.coreCount, c.cores);
        EXPECT_EQ(rating.frequency, c.mhz);
        EXPECT_EQ(rating.ram, c.ram);
    }
}

// Multi-threading gives 2 points and its absence still gives 1, which is why the sum cannot reach
// 0. The rank changes lie at 3 and 5, lower than for the processor.
TEST(DeviceRating, GraphicsPointsFollowTheThresholds) {
    struct Case {
        bool multiThreaded;
        int shader;
        int ram;
        DeviceRank rank;
    };
    const Case cases[] = {
        {true, 50, 1200, DeviceRank::HIGH_END},  // 2 + 3 + 1 = 6
        {false, 50, 1200, DeviceRank::HIGH_END}, // 1 + 3 + 1 = 5
        {false, 45, 2000, DeviceRank::MID_END},  // 1 + 2 + 1 = 4
        {false, 49, 1199, DeviceRank::MID_END},  // 1 + 2 + 0 = 3
        {false, 40, 1199, DeviceRank::LOW_END},  // 1 + 1 + 0 = 2
        {true, 39, 4000, DeviceRank::HIGH_END},  // 2 + 0 + 3 = 5
        {true, 0, 0, DeviceRank::LOW_END},       // 2
        {false, 0, 0, DeviceRank::LOW_END},      // 1: never VERY_LOW_END
    };
    for (const Case& c : cases) {
        // The first two arguments stay the same in all rows, so only the three rated figures can
        // move the rank.
        const GPURating rating = GPURating::Rate(7, "gpu", c.multiThreaded, c.shader, c.ram);
        EXPECT_EQ(rating.rank, c.rank) << (c.multiThreaded ? "multi-threaded, " : "") << "shader "
                                       << c.shader << ", " << c.ram << " MB";
    }
}

TEST(DeviceRating, TheDeviceIsAsWeakAsItsWeakerPart) {
    engine::DeviceInfo device;
    device.deviceModel = "phone";
    device.processorCount = 8;
    device.processorFrequency = 2000;
    device.systemMemorySize = 4000;
    device.graphicsShaderLevel = 45;
    device.graphicsMemorySize = 2000;
    // The processor scores 3 + 3 + 3 = 9. The graphics part scores 1 + 2 + 1 = 4 and relies on
    // graphicsMultiThreaded being false by default: with it true the sum would be 5, which is
    // HIGH_END.
    DeviceRating rating = DeviceRating::Rate(device);
    EXPECT_EQ(rating.cpu.rank, DeviceRank::HIGH_END);
    EXPECT_EQ(rating.gpu.rank, DeviceRank::MID_END);
    EXPECT_EQ(rating.rank, DeviceRank::MID_END);
    EXPECT_EQ(rating.model, "phone");

    // The weak side is swapped: the processor now earns 0 and the graphics part 2 + 3 + 3 = 8, so
    // a rating that simply followed the graphics rank would fail here.
    device.processorCount = 1;
    device.processorFrequency = 1000;
    device.systemMemorySize = 512;
    device.graphicsMultiThreaded = true;
    device.graphicsShaderLevel = 50;
    device.graphicsMemorySize = 4000;
    rating = DeviceRating::Rate(device);
    EXPECT_EQ(rating.gpu.rank, DeviceRank::HIGH_END);
    EXPECT_EQ(rating.rank, DeviceRank::VERY_LOW_END);
}

TEST(DeviceRating, ThisMachineCanBeRated) {
    const engine::DeviceInfo device = engine::ReadDeviceInfo();
    EXPECT_GE(device.processorCount, 1);
    EXPECT_GT(device.systemMemorySize, 0);
    EXPECT_FALSE(device.deviceModel.empty());
    // Without graphics figures the GPU, and so the device, rates LOW_END at best.
    EXPECT_LE(DeviceRating::Rate(device).rank, DeviceRank::LOW_END);
}
