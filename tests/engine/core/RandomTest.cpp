/*
 * Checks the random source in two modes: seeded draws, which must repeat for equal seeds and
 * respect their bounds, and scripted draws, which a test queues to fix the coming results. Both
 * modes live in static state on Random, so the fixture reseeds before each test and clears the
 * script afterwards. Range, Chance and Value take from one shared script in call order, and the
 * generator takes over when it runs out.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <set>
#include <vector>

namespace {

using engine::Random;

// Each test starts from a known seed and leaves no scripted draw behind.
struct RandomDraws : ::testing::Test {
    RandomDraws() { Random::Seed(99); }
    ~RandomDraws() override { Random::ClearScript(); }
};

// Interleaves the kinds of draw, 200 in total, so that a sequence matches only if each kind also
// leaves the generator in the same state. Integers below 1000 and the 0 or 1 for a chance are
// exact as floats.
std::vector<float> MixedDraws() {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(Random::Range(-5.0f, 5.0f));
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Chance(0.3f) ? 1.0f : 0.0f);
        draws.push_back(Random::Value());
    }
    return draws;
}

TEST_F(RandomDraws, SameSeedGivesTheSameSequence) {
    Random::Seed(2024);
    const std::vector<float> first = MixedDraws();
    Random::Seed(2024);
    EXPECT_EQ(MixedDraws(), first);
    Random::Seed(2025);
    EXPECT_NE(MixedDraws(), first);
}

// The seed a run started from replays it, however many draws have been made since.
TEST_F(RandomDraws, TheSeedGivenIsKeptAndReplaysTheSequence) {
    Random::Seed(77);
    const std::vector<float> first = MixedDraws();
    EXPECT_EQ(Random::GetSeed(), 77u);
    // GetSeed must return the number given, not a state advanced by the 200 draws above, or the
    // replay would differ.
    Random::Seed(Random::GetSeed());
    EXPECT_EQ(MixedDraws(), first);
}

TEST_F(RandomDraws, FloatRangeStaysWithinItsBoundsAndReachesBothEnds) {
    struct Bounds {
        float min;
        float max;
    };
    for (const Bounds b :
         {Bounds{0.0f, 1.0f}, Bounds{-3.0f, -2.5f}, Bounds{10.0f, 1000.0f}, Bounds{4.0f, -4.0f}}) {
        // The last case passes its bounds reversed, 4 to -4, and must still give values from -4 to
        // 4.
        const float low = std::min(b.min, b.max);
        const float high = std::max(b.min, b.max);
        // Each extreme starts at the opposite bound, so the draws can only move it towards its own
        // end.
        float lowest = high;
        float highest = low;
        for (int i = 0; i < 100000; ++i) {
            const float value = Random::Range(b.min, b.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // The extremes must come within a thousandth of the span. For 10 to 1000 that is 0.99 from
        // either end, which 100000 even draws reach about a hundred times each.
        const float span = high - low;
        EXPECT_LT(lowest - low, span * 1e-3f) << b.min << ".." << b.max;
        EXPECT_LT(high - highest, span * 1e-3f) << b.min << ".." << b.max;
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

    // Both bounds are values a draw may give, so a script may give them.
    Random::Script({2.0f, 5.0f});
    // A scripted number is the result itself, not a fraction to scale into the range: 2.0 comes
    // back as 2.0.
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
}

TEST_F(RandomDraws, IntRangeIncludesTheBottomAndExcludesTheTop) {
    struct Bounds {
        int min;
        int max;
    };
    for (const Bounds b : {Bounds{0, 3}, Bounds{-2, 2}, Bounds{7, 8}}) {
        std::set<int> seen;
        for (int i = 0; i < 10000; ++i) {
            seen.insert(Random::Range(b.min, b.max));
        }
        // Comparing whole sets catches a missing value as well as a stray one: -2 to 2 must give
        // exactly -2, -1, 0 and 1, and 7 to 8 only 7.
        std::set<int> expected;
        for (int v = b.min; v < b.max; ++v) {
            expected.insert(v);
        }
        EXPECT_EQ(seen, expected) << b.min << ".." << b.max;
    }
    // An empty or reversed integer range yields its first argument, unlike the float version,
    // which accepts reversed bounds.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit in an int. Only the top needs checking, since no
        // int lies below INT_MIN.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

struct ChanceCase {
    float draw;
    float p;
    bool expected;
};

// GoogleTest finds this overload by argument type and uses it to show the case when a test fails.
void PrintTo(const ChanceCase& c, std::ostream* os) {
    *os << "draw " << c.draw << ", p " << c.p;
}

class ScriptedChance : public RandomDraws, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(ScriptedChance, IsTrueOnlyForADrawStrictlyBelowP) {
    Random::Script({GetParam().draw});
    EXPECT_EQ(Random::Chance(GetParam().p), GetParam().expected);
    // The draw is used up even when p is 0 or 1, so a script stays in step whatever the
    // probability.
    EXPECT_FALSE(Random::HasScriptedDraws());
}

INSTANTIATE_TEST_SUITE_P(
    Random, ScriptedChance,
    ::testing::Values(ChanceCase{0.5f, 0.5f, false}, ChanceCase{0.49f, 0.5f, true},
                      ChanceCase{0.0f, 0.0f, false}, ChanceCase{0.0f, 0.01f, true},
                      ChanceCase{1.0f, 1.0f, false}, ChanceCase{0.99f, 1.0f, true}));

TEST_F(RandomDraws, ChanceOfZeroNeverHits) {
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(Random::Chance(0.0f));
    }
}

TEST_F(RandomDraws, ScriptedDrawsComeOutInOrderAcrossKindsThenTheGeneratorResumes) {
    Random::Script({2.0f, 0.0f, 4.9f});
    // A second script is appended to the first, not put in its place: the draws below use all five
    // numbers in order.
    Random::Script({-1.0f, 0.25f});
    EXPECT_EQ(Random::Range(0, 5), 2);
    EXPECT_EQ(Random::Range(0, 5), 0);
    EXPECT_EQ(Random::Range(0, 5), 4) << "an int draw truncates";
    EXPECT_EQ(Random::Range(-3, 0), -1);
    EXPECT_EQ(Random::Value(), 0.25f);
    EXPECT_FALSE(Random::HasScriptedDraws());
    const int free = Random::Range(0, 1000);
    EXPECT_GE(free, 0);
    EXPECT_LT(free, 1000);
}

TEST_F(RandomDraws, SeedingOrClearingDropsTheScript) {
    Random::Script({0.5f});
    Random::Seed(1);
    EXPECT_FALSE(Random::HasScriptedDraws());
    Random::Script({0.5f});
    Random::ClearScript();
    EXPECT_FALSE(Random::HasScriptedDraws());
}

} // namespace
