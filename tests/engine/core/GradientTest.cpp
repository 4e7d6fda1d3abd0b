/*
 * Checks the colour a gradient gives at a time t against a table of key lists and expected
 * samples. Each case builds one gradient from its keys and evaluates it at each sample time, so a
 * new situation needs only a new row.
 */
#include "engine/core/Gradient.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color;
using Key = engine::Gradient::Key;

constexpr Color c_Red{1.0f, 0.0f, 0.0f, 1.0f};
// Alpha is 0 here and 1 in the other colours, so a blend towards blue shows whether alpha is
// interpolated too.
constexpr Color c_Blue{0.0f, 0.0f, 1.0f, 0.0f};
constexpr Color c_Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color c_White{1.0f, 1.0f, 1.0f, 1.0f};

// The case name and t go into each message, since every row of the table fails on these same four
// lines.
void ExpectColor(Color actual, Color expected, const char* name, float t) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << name << " at " << t;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << name << " at " << t;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << name << " at " << t;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << name << " at " << t;
}

TEST(Gradient, BlendsBetweenKeysAndHoldsBeyondThem) {
    const struct {
        const char* name;
        std::vector<Key> keys;
        std::vector<std::pair<float, Color>> samples;
    } cases[] = {
        {"no key is white", {}, {{0.0f, c_White}, {0.5f, c_White}}},
        {"one key everywhere", {{0.4f, c_Red}}, {{0.0f, c_Red}, {0.4f, c_Red}, {1.0f, c_Red}}},
        {"every channel, alpha too",
         {{0.0f, c_Red}, {1.0f, c_Blue}},
         {{0.0f, c_Red}, {0.25f, {0.75f, 0.0f, 0.25f, 0.75f}}, {1.0f, c_Blue}}},
        {"held before the first key and after the last",
         {{0.2f, c_Red}, {0.6f, c_Black}},
         {{0.0f, c_Red}, {0.2f, c_Red}, {0.4f, {0.5f, 0.0f, 0.0f, 1.0f}}, {0.9f, c_Black}}},
        {"t outside [0, 1] is clamped",
         {{0.0f, c_Red}, {1.0f, c_Black}},
         {{-3.0f, c_Red}, {7.0f, c_Black}}},
        {"three keys: each segment its own blend",
         {{0.0f, c_Black}, {0.5f, c_White}, {1.0f, c_Red}},
         {{0.25f, {0.5f, 0.5f, 0.5f, 1.0f}}, {0.75f, {1.0f, 0.5f, 0.5f, 1.0f}}}},
        // Sorted by time, the two keys at 0.5 kept in the order given: a sharp change there.
        {"unsorted, keys of equal time in their order",
         {{1.0f, c_White}, {0.5f, c_Red}, {0.5f, c_Black}, {0.0f, c_Blue}},
         {{0.25f, {0.5f, 0.0f, 0.5f, 0.5f}}, {0.5f, c_Red}, {0.75f, {0.5f, 0.5f, 0.5f, 1.0f}}}},
    };
    for (const auto& c : cases) {
        const engine::Gradient gradient(c.keys);
        for (const auto& [t, expected] : c.samples) {
            // For the unsorted row, t = 0.25 lies halfway from blue at 0 to red at 0.5, giving
            // (0.5, 0, 0.5, 0.5). At exactly 0.5 the first of the two equal keys, red, wins; 0.75
            // blends from the second, black, halfway to white.
            ExpectColor(gradient.Evaluate(t), expected, c.name, t);
        }
    }
}

} // namespace
