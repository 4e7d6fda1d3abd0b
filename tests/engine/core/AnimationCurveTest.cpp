/*
 * Curves are built from lists of keys and evaluated against values worked out by hand, then
 * scanned finely for their extremes. Together the tests pin down three rules: the curve passes
 * through its keys and holds the end values outside them, it never swings past a trough or a peak,
 * and its keys are kept in time order whatever order they came in.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Key = engine::AnimationCurve::Key;

// The wall's sag profile: flat ends, one unit down in the middle.
const std::vector<Key> c_Sag = {{0.0f, 0.0f}, {0.5f, -1.0f}, {1.0f, 0.0f}};

struct Sample {
    float time;
    float value;
};

struct CurveCase {
    const char* name;
    std::vector<Key> keys;
    std::vector<Sample> samples;
};

TEST(AnimationCurve, EvaluatesKeysEndsAndSegments) {
    // The sag value at 0.25 shows the slopes in use. A cubic from 0 to -1 over half a unit of
    // time, with slope -2 at the end key and 0 at the trough, is at -0.5 - 0.125 = -0.625 half
    // way; level slopes at both keys would give -0.5.
    const CurveCase cases[] = {
        {"no key is 0", {}, {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.7f, 0.0f}}},
        {"one key holds its value", {{0.3f, 2.5f}}, {{-5.0f, 2.5f}, {0.3f, 2.5f}, {9.0f, 2.5f}}},
        {"ends hold beyond the keys",
         {{0.2f, 1.0f}, {0.8f, 3.0f}},
         {{-1.0f, 1.0f}, {0.2f, 1.0f}, {0.8f, 3.0f}, {4.0f, 3.0f}}},
        {"collinear keys give a straight line, also unevenly spaced",
         {{0.0f, 0.0f}, {0.25f, 0.5f}, {1.0f, 2.0f}},
         {{0.1f, 0.2f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.9f, 1.8f}}},
        {"sag: through its keys, symmetric, smooth between",
         c_Sag,
         {{0.0f, 0.0f}, {0.25f, -0.625f}, {0.5f, -1.0f}, {0.75f, -0.625f}, {1.0f, 0.0f}}},
        {"keys given in any order are sorted",
         {{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, -1.0f}},
         {{0.25f, -0.625f}, {0.5f, -1.0f}, {0.75f, -0.625f}}},
        {"a key level with a neighbour starts a flat run",
         {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}},
         {{0.6f, 1.0f}, {0.75f, 1.0f}, {0.9f, 1.0f}}},
    };
    for (const CurveCase& c : cases) {
        const engine::AnimationCurve curve(c.keys);
        for (const Sample& s : c.samples) {
            EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << c.name << " at " << s.time;
        }
    }
}

// Lowest (highest) value over [0, 1], sampled finely.
float Lowest(const engine::AnimationCurve& curve) {
    float lowest = curve.Evaluate(0.0f);
    for (int i = 1; i <= 1000; ++i) {
        lowest = std::min(lowest, curve.Evaluate(static_cast<float>(i) / 1000.0f));
    }
    return lowest;
}
float Highest(const engine::AnimationCurve& curve) {
    float highest = curve.Evaluate(0.0f);
    for (int i = 1; i <= 1000; ++i) {
        highest = std::max(highest, curve.Evaluate(static_cast<float>(i) / 1000.0f));
    }
    return highest;
}

TEST(AnimationCurve, TroughsAndPeaksAreFlatSoTheCurveNeverOvershootsThem) {
    // Lopsided neighbours would tilt the slope at the inner key and swing past it.
    const struct {
        const char* name;
        std::vector<Key> keys;
        float lowest;
        float highest;
    } cases[] = {
        {"sag", c_Sag, -1.0f, 0.0f},
        {"trough with a high right side", {{0.0f, 0.0f}, {0.5f, -1.0f}, {1.0f, 3.0f}}, -1.0f, 3.0f},
        {"trough near the left end", {{0.0f, 0.0f}, {0.1f, -1.0f}, {1.0f, 0.0f}}, -1.0f, 0.0f},
        {"trough between high sides", {{0.0f, 2.0f}, {0.5f, -1.0f}, {1.0f, 4.0f}}, -1.0f, 4.0f},
        {"peak then a deep fall", {{0.0f, 0.0f}, {0.4f, 1.0f}, {1.0f, -2.0f}}, -2.0f, 1.0f},
    };
    for (const auto& c : cases) {
        const engine::AnimationCurve curve(c.keys);
        EXPECT_GE(Lowest(curve), c.lowest - 1e-6f) << c.name;
        EXPECT_LE(Highest(curve), c.highest + 1e-6f) << c.name;
        // The key times are multiples of 1/1000, so the scan lands on the keys themselves and can
        // expect their values almost exactly.
        EXPECT_NEAR(Lowest(curve), c.lowest, 1e-6f) << c.name << ": the keys are reached";
        EXPECT_NEAR(Highest(curve), c.highest, 1e-6f) << c.name;
    }
}

TEST(AnimationCurve, KeepsItsKeysSortedByTime) {
    const engine::AnimationCurve curve({{1.0f, 4.0f}, {0.0f, 1.0f}, {0.5f, 2.0f}});
    const std::vector<Key>& keys = curve.GetKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].time, 0.0f);
    EXPECT_EQ(keys[1].value, 2.0f);
    EXPECT_EQ(keys[2].value, 4.0f);
}

} // namespace
