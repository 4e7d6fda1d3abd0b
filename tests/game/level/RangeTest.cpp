/*
 * Pins how integer and float ranges turn random draws into values, and how many draws an operation
 * takes, since both decide what a seeded level looks like. Some tests seed the generator and
 * examine many draws; others script the next draws and compare exact results. Scripted draws are
 * handed out in order to whatever asks next, so statements in those tests cannot be reordered
 * freely. The same approach covers a chance with a ratio and the level data's step count.
 */
#include "engine/core/Random.h"
#include "game/level/FloatRange.h"
#include "game/level/IntRange.h"
#include "game/level/LevelData.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace {

class RangeTest : public ::testing::Test {
protected:
    // A fixed seed makes the tests that count draws repeatable.
    void SetUp() override { engine::Random::Seed(20240611); }
    // Some tests leave scripted draws unused, and the next test would otherwise receive them.
    void TearDown() override { engine::Random::ClearScript(); }
};

} // namespace

TEST_F(RangeTest, IntRangeIncludesBothBoundsWithEqualChance) {
    // Built empty and then filled in, because constructing with bounds takes a draw of its own.
    IntRange range;
    range.Min = 3;
    range.Max = 5;
    std::map<int, int> counts;
    constexpr int c_Draws = 30000;
    for (int i = 0; i < c_Draws; ++i) {
        ++counts[range.ValueInRange()];
    }
    ASSERT_EQ(counts.size(), 3u) << "only 3, 4 and 5 may come out";
    for (int value = 3; value <= 5; ++value) {
        // Each value should come up about 10000 times, give or take 1000. The usual scatter is
        // near 80, so only a real bias fails.
        EXPECT_NEAR(counts[value], c_Draws / 3, c_Draws / 30) << "value " << value;
    }
}

TEST_F(RangeTest, IntRangeEdgesDrawTheOnlyPossibleValue) {
    struct Case {
        const char* name;
        int min;
        int max;
        int expected;
    };
    // A reversed range gives its Min, here 6. At INT_MAX an exclusive upper bound of Max + 1 does
    // not fit an int, so that row guards the arithmetic at the edge.
    const Case cases[] = {
        {"Min equal to Max", 4, 4, 4},
        {"reversed range", 6, 2, 6},
        {"largest int", INT_MAX, INT_MAX, INT_MAX},
        {"smallest int", INT_MIN, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        IntRange range;
        range.Min = c.min;
        range.Max = c.max;
        // Repeated because a single draw could hit the expected value by luck.
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(range.ValueInRange(), c.expected) << c.name;
        }
    }
}

TEST_F(RangeTest, IntRangeEndingAtTheLargestIntReachesIt) {
    IntRange range;
    range.Min = INT_MAX - 1;
    range.Max = INT_MAX;
    bool sawMax = false;
    for (int i = 0; i < 200; ++i) {
        const int value = range.ValueInRange();
        // A bound that wrapped around could give a value far below Min, which this catches at
        // once.
        ASSERT_GE(value, INT_MAX - 1);
        sawMax = sawMax || value == INT_MAX;
    }
    EXPECT_TRUE(sawMax);
}

TEST_F(RangeTest, IntRangeDrawsItsUpperBoundWhenTheDrawSaysSo) {
    IntRange range;
    range.Min = 3;
    range.Max = 5;
    // The integer draw runs over [3, 6): a scripted 5 is its last value.
    engine::Random::Script({5.0f, 3.0f});
    EXPECT_EQ(range.ValueInRange(), 5);
    EXPECT_EQ(range.ValueInRange(), 3);
}

TEST_F(RangeTest, SavedValueChangesOnlyWhenAsked) {
    engine::Random::Script({4.0f, 3.0f, 5.0f});
    // Three draws are used in turn: construction stores 4, GetValue() returns 3 without storing
    // it, and GetValue(true) both returns and stores 5.
    IntRange range(3, 5);
    EXPECT_EQ(range.SavedValue(), 4) << "construction stores a fresh draw";
    EXPECT_EQ(range.GetValue(), 3);
    EXPECT_EQ(range.SavedValue(), 4) << "GetValue() without save leaves it";
    EXPECT_EQ(range.GetValue(true), 5);
    EXPECT_EQ(range.SavedValue(), 5);

    engine::Random::Script({0.25f, 0.75f});
    FloatRange floats(0.0f, 1.0f);
    EXPECT_EQ(floats.SavedValue(), 0.25f);
    EXPECT_EQ(floats.GetValue(true), 0.75f);
    EXPECT_EQ(floats.SavedValue(), 0.75f);
}

TEST_F(RangeTest, Range01SavesAFreshDrawOfZeroToOne) {
    // One draw for each of the two Range01 calls.
    engine::Random::Script({1.0f, 1.0f});
    const IntRange ints = IntRange::Range01();
    EXPECT_EQ(ints.Min, 0);
    EXPECT_EQ(ints.Max, 1);
    EXPECT_EQ(ints.SavedValue(), 1);
    const FloatRange floats = FloatRange::Range01();
    EXPECT_EQ(floats.Min, 0.0f);
    EXPECT_EQ(floats.Max, 1.0f);
    EXPECT_EQ(floats.SavedValue(), 1.0f);

    bool sawZero = false;
    bool sawOne = false;
    // Without a script, repeated calls have to give both values, which rules out a constant
    // result.
    for (int i = 0; i < 100; ++i) {
        const int saved = IntRange::Range01().SavedValue();
        ASSERT_TRUE(saved == 0 || saved == 1);
        sawZero = sawZero || saved == 0;
        sawOne = sawOne || saved == 1;
    }
    EXPECT_TRUE(sawZero && sawOne);
}

TEST_F(RangeTest, FloatRangeStaysWithinItsBounds) {
    FloatRange range;
    range.Min = -2.5f;
    range.Max = 4.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = range.ValueInRange();
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 4.0f);
    }
    // A range of no width gives exactly its bound, with no rounding.
    range.Min = range.Max = 1.5f;
    EXPECT_EQ(range.ValueInRange(), 1.5f);
}

TEST_F(RangeTest, DefaultRangesAndLevelDataDrawNothing) {
    // Loading tuning data builds these; a draw there would shift every seeded level.
    engine::Random::Script({0.5f});
    const IntRange ints;
    const FloatRange floats;
    const LevelData data;
    // The single scripted draw is still waiting, so none of the three constructors took one.
    EXPECT_TRUE(engine::Random::HasScriptedDraws());
    EXPECT_EQ(ints.SavedValue(), 0);
    EXPECT_EQ(floats.SavedValue(), 0.0f);
}

TEST_F(RangeTest, ChanceFiresStrictlyBelowItsRatio) {
    struct Case {
        float ratio;
        float draw;
        bool fires;
    };
    // The compare is strict: a draw of 0.3 fails a ratio of 0.3, and a ratio of 0 does not fire
    // even on a draw of 0. A ratio of 1 misses only in the row whose draw is exactly 1.
    const Case cases[] = {
        {0.0f, 0.0f, false}, {0.0f, 0.5f, false}, {1.0f, 0.0f, true},  {1.0f, 0.999f, true},
        {1.0f, 1.0f, false}, {0.3f, 0.3f, false}, {0.3f, 0.29f, true},
    };
    for (const Case& c : cases) {
        engine::Random::Script({c.draw});
        EXPECT_EQ(engine::Random::Chance(c.ratio), c.fires)
            << "ratio " << c.ratio << ", draw " << c.draw;
    }
}

TEST_F(RangeTest, DrawStepCountIsOneDrawOfNbrStep) {
    LevelData data;
    data.NbrStep.Min = 3;
    data.NbrStep.Max = 5;
    // The second entry is a marker: if the step count takes only the 5, then 0.25 is what the next
    // draw returns.
    engine::Random::Script({5.0f, 0.25f});
    EXPECT_EQ(data.DrawStepCount(), 5);
    ASSERT_TRUE(engine::Random::HasScriptedDraws()) << "exactly one draw per call";
    EXPECT_EQ(engine::Random::Value(), 0.25f);

    // The script is used up by now, so these draws come from the seeded generator. The map is
    // sorted by key, so its first and last entries are the smallest and largest counts drawn.
    std::map<int, int> counts;
    for (int i = 0; i < 300; ++i) {
        ++counts[data.DrawStepCount()];
    }
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts.begin()->first, 3);
    EXPECT_EQ(counts.rbegin()->first, 5);
}
