/*
 * Checks which vibration pattern WebHaptics sends for each haptic type, with a recording function
 * in place of a real vibrator. The first two tests fix the exact patterns and the types that stay
 * silent; the last checks rules that should still hold when the numbers are tuned.
 */
#include "services/WebHaptics.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using services::HapticTypes;
using services::WebHaptics;
using Pattern = std::vector<int>;

// Web haptics over a vibrator that writes down each pattern it is given.
struct Recorded {
    std::vector<Pattern> patterns;
    // The lambda holds this object's address, so a Recorded must stay where it was made and not be
    // copied or moved. It copies the numbers out of the span, which doesn't own them.
    WebHaptics haptics{[this](std::span<const int> pattern) {
        patterns.emplace_back(pattern.begin(), pattern.end());
    }};
};

TEST(WebHaptics, EachTypeVibratesItsPatternWhateverTheFallbackFlag) {
    struct Case {
        HapticTypes type;
        Pattern pattern;
    };
    const Case cases[] = {
        {HapticTypes::Selection, {8}},        {HapticTypes::Success, {15, 60, 25}},
        {HapticTypes::Warning, {30, 80, 30}}, {HapticTypes::Failure, {35, 50, 35, 50, 35}},
        {HapticTypes::LightImpact, {10}},     {HapticTypes::MediumImpact, {20}},
        {HapticTypes::HeavyImpact, {35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)));
        for (bool fallback : {false, true}) {
            // A new recorder for each call, so the comparison also proves that exactly one pattern
            // was sent.
            Recorded recorded;
            recorded.haptics.Haptic(c.type, fallback);
            EXPECT_EQ(recorded.patterns, std::vector<Pattern>{c.pattern});
        }
    }
}

TEST(WebHaptics, NoneAndUnknownTypesDoNotVibrate) {
    Recorded recorded;
    for (HapticTypes type :
         {HapticTypes::None, static_cast<HapticTypes>(8), static_cast<HapticTypes>(-1)}) {
        recorded.haptics.Haptic(type, false);
        recorded.haptics.Haptic(type, true);
    }
    EXPECT_TRUE(recorded.patterns.empty());
}

// What the table is meant to feel like, whatever its exact numbers.
TEST(WebHaptics, ImpactsGrowWithStrengthAndEveryPatternEndsBeforeTheNextPulse) {
    Recorded recorded;
    for (int type = 0; type <= static_cast<int>(HapticTypes::None); ++type) {
        recorded.haptics.Haptic(static_cast<HapticTypes>(type), false);
    }
    ASSERT_EQ(recorded.patterns.size(), 7u) << "every type but None vibrates";
    for (const Pattern& pattern : recorded.patterns) {
        // Entries alternate between vibration and pause: {15, 60, 25} vibrates 15 ms, rests 60 and
        // vibrates 25. An odd count therefore ends on a vibration.
        EXPECT_EQ(pattern.size() % 2, 1u) << "a pattern ends on a vibration, not a pause";
        for (int ms : pattern) {
            EXPECT_GT(ms, 0);
        }
        // The game leaves 0.6 s between two pulses; a pattern takes well under half of it.
        EXPECT_LT(std::accumulate(pattern.begin(), pattern.end(), 0), 300);
    }
    const auto single = [&](HapticTypes type) {
        // Works because the loop above sent the types in the order of their values and each one
        // before None recorded one pattern.
        const Pattern& pattern = recorded.patterns[static_cast<std::size_t>(type)];
        EXPECT_EQ(pattern.size(), 1u);
        return pattern.front();
    };
    EXPECT_LE(single(HapticTypes::Selection), single(HapticTypes::LightImpact));
    EXPECT_LT(single(HapticTypes::LightImpact), single(HapticTypes::MediumImpact));
    EXPECT_LT(single(HapticTypes::MediumImpact), single(HapticTypes::HeavyImpact));
}

} // namespace
