/*
 * Checks the synthesised sound effects against one table that pairs a factory function with the
 * expected name and the longest allowed duration. The tests walk this table and build clips afresh
 * through the factory, then look at length, peak, edges and sample data. A clip missing from the
 * table is not covered by these loops.
 */
#include "game/feedback/SoundClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace {

struct ClipCase {
    engine::AudioClip (*make)();
    const char* name;
    float longest; // seconds
};

const ClipCase c_Clips[] = {
    {&SoundClips::Menu, "menu", 0.4f},
    {&SoundClips::GameOver, "gameOver", 0.4f},
    {&SoundClips::LevelPassed, "levelPassed", 1.0f},
    {&SoundClips::StepPassed, "stepPassed", 0.4f},
    {&SoundClips::Grounded, "grounded", 0.4f},
    {&SoundClips::BumperHitted, "bumperHitted", 0.4f},
    {&SoundClips::BumperDestoyed, "bumperDestoyed", 0.4f},
    {&SoundClips::BallCollected, "ballCollected", 0.4f},
    {&SoundClips::BallReleased, "ballReleased", 0.4f},
    {&SoundClips::BallTeleported, "ballTeleported", 0.4f},
};

// The largest change between two neighbouring samples over the first and last half
// millisecond: a click is a jump there.
float EdgeStep(const std::vector<float>& samples, int sampleRate) {
    // At 44100 samples a second this gives 22, so the loop compares 21 pairs from each end; for i
    // = 1 those are samples 0 and 1, and the last two. The clip must hold at least that many
    // samples, or the indexes run out of range.
    const std::size_t edge = static_cast<std::size_t>(0.0005f * sampleRate);
    float largest = 0.0f;
    for (std::size_t i = 1; i < edge; ++i) {
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
        const std::size_t j = samples.size() - i;
        largest = std::max(largest, std::fabs(samples[j] - samples[j - 1]));
    }
    return largest;
}

} // namespace

TEST(SoundClips, EveryClipIsNamedShortSoftEdgedAndBelowFullScale) {
    for (const ClipCase& c : c_Clips) {
        SCOPED_TRACE(c.name);
        const engine::AudioClip clip = c.make();
        EXPECT_EQ(clip.GetName(), c.name);
        EXPECT_GE(clip.GetSeconds(), 0.03f);
        EXPECT_LE(clip.GetSeconds(), c.longest);
        EXPECT_LT(clip.GetPeak(), 0.9f) << "headroom: clips overlap freely";
        EXPECT_GT(clip.GetPeak(), 0.1f) << "audible";
        // Stops the test here, since front() and back() on an empty vector are undefined.
        ASSERT_FALSE(clip.IsEmpty());
        EXPECT_EQ(clip.GetSamples().front(), 0.0f);
        EXPECT_EQ(clip.GetSamples().back(), 0.0f);
        EXPECT_LT(EdgeStep(clip.GetSamples(), clip.GetSampleRate()), 0.01f);
    }
}

TEST(SoundClips, BallCollectedIsTheTiniestAndQuietest) {
    const engine::AudioClip collected = SoundClips::BallCollected();
    EXPECT_LE(collected.GetSeconds(), 0.08f);
    EXPECT_LE(collected.GetPeak(), 0.25f);
    for (const ClipCase& c : c_Clips) {
        // The clip must be skipped against itself, as a strict less-than would fail on equal
        // peaks.
        if (std::string(c.name) != "ballCollected") {
            SCOPED_TRACE(c.name);
            EXPECT_LT(collected.GetPeak(), c.make().GetPeak());
        }
    }
}

TEST(SoundClips, ClipsAreDistinctAndTheSameOnEveryBuild) {
    std::set<std::vector<float>> distinct;
    for (const ClipCase& c : c_Clips) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make().GetSamples(), c.make().GetSamples());
        distinct.insert(c.make().GetSamples());
    }
    // The set drops equal sample vectors, so two identical clips would leave it smaller than the
    // table.
    EXPECT_EQ(distinct.size(), std::size(c_Clips));
}
