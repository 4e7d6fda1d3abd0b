/*
 * Checks how a clip converts between 16-bit and float samples, derives its length and peak, and
 * shares its data between copies. Clips given their samples directly are made at once, while
 * deferred ones hold a function that runs when the samples are first asked about. The deferred
 * tests first use what must leave the clip unmade, then ask for sample data and check the outcome
 * through the clip or a copy.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/RecordingAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

TEST(AudioClip, SixteenBitSamplesSurviveTheRoundTrip) {
    // Both signs scale by 32767, so the two ends land on exactly -1.0 and 1.0; the small values
    // would reveal a rounding error in either direction.
    const std::vector<std::int16_t> pcm = {-32767, -12345, -1, 0, 1, 256, 32767};
    const engine::AudioClip clip("pcm", 22050, pcm);
    EXPECT_FLOAT_EQ(clip.GetSamples().front(), -1.0f);
    EXPECT_FLOAT_EQ(clip.GetSamples().back(), 1.0f);
    EXPECT_EQ(clip.ToPcm16(), pcm);
}

TEST(AudioClip, FloatSamplesOutsideFullScaleAreClampedInPcm) {
    const engine::AudioClip clip("loud", 8000, std::vector<float>{1.5f, -2.0f, 0.5f});
    // 1.5 and -2.0 are clamped to the ends, while 0.5 x 32767 = 16383.5 rounds to 16384.
    EXPECT_EQ(clip.ToPcm16(), (std::vector<std::int16_t>{32767, -32767, 16384}));
    // The peak is a magnitude taken from the unclamped samples, so -2.0 gives 2.0.
    EXPECT_FLOAT_EQ(clip.GetPeak(), 2.0f);
}

TEST(AudioClip, LengthFollowsTheSampleRate) {
    const engine::AudioClip clip("half", 8000, std::vector<float>(4000, 0.0f));
    EXPECT_EQ(clip.GetName(), "half");
    EXPECT_EQ(clip.GetSampleRate(), 8000);
    EXPECT_EQ(clip.GetSampleCount(), 4000u);
    EXPECT_FLOAT_EQ(clip.GetSeconds(), 0.5f);
}

TEST(AudioClip, EmptyClipHasNoNameNoSamplesAndNoLength) {
    const engine::AudioClip clip;
    EXPECT_TRUE(clip.IsEmpty());
    EXPECT_EQ(clip.GetName(), "");
    EXPECT_EQ(clip.GetSampleRate(), 0);
    EXPECT_EQ(clip.GetSeconds(), 0.0f);
    EXPECT_TRUE(clip.ToPcm16().empty());
    // With no data behind it, an empty clip has a null handle.
    EXPECT_EQ(clip.GetShared(), nullptr);
}

TEST(AudioClip, CopiesShareTheirDataAndEqualClipsDoNot) {
    const engine::AudioClip clip("a", 8000, std::vector<float>{0.1f, 0.2f});
    const engine::AudioClip copy = clip;
    const engine::AudioClip twin("a", 8000, std::vector<float>{0.1f, 0.2f});
    EXPECT_EQ(copy.GetShared(), clip.GetShared());
    // The handle stands for identity, not content: equal name, rate and samples still give
    // separate data.
    EXPECT_NE(twin.GetShared(), clip.GetShared());
}

// A deferred clip is known by name at once and made on first need, once for all its copies;
// recording its plays never makes it.
TEST(AudioClip, DeferredClipIsMadeOnceOnFirstNeedForEveryCopy) {
    // Captured by reference in the maker, so it is declared before the clips and outlives them.
    int makes = 0;
    const engine::AudioClip clip = engine::AudioClip::Deferred("later", [&makes] {
        ++makes;
        return engine::AudioClip("ignored", 8000, std::vector<float>{0.0f, 0.5f, 0.0f, 0.0f});
    });
    const engine::AudioClip copy = clip;
    // Taken before the clip is made, to show below that making it keeps the same handle.
    const std::shared_ptr<const void> shared = clip.GetShared();
    engine::RecordingAudio recording;
    recording.PlayOneShot(copy, 0.5f);
    EXPECT_EQ(clip.GetName(), "later");
    // An unmade clip counts as not empty, and asking must not make it; the count of makes below
    // confirms this.
    EXPECT_FALSE(clip.IsEmpty());
    EXPECT_FALSE(copy.IsMade());
    EXPECT_EQ(makes, 0);
    ASSERT_EQ(recording.GetShots().size(), 1u);
    EXPECT_EQ(recording.GetShots()[0].clip, "later");
    EXPECT_FLOAT_EQ(recording.GetShots()[0].volume, 0.5f);

    // The copy triggers the making, yet the original is then made too, because both share one
    // state.
    EXPECT_EQ(copy.GetSampleCount(), 4u);
    EXPECT_TRUE(clip.IsMade());
    // The name given to Deferred wins over the "ignored" of the clip its maker returns.
    EXPECT_EQ(clip.GetName(), "later");
    EXPECT_EQ(clip.GetSampleRate(), 8000);
    // 4 samples / 8000 per second = 0.0005 s.
    EXPECT_FLOAT_EQ(clip.GetSeconds(), 0.0005f);
    EXPECT_FLOAT_EQ(clip.GetPeak(), 0.5f);
    EXPECT_EQ(clip.GetShared(), shared);
    EXPECT_EQ(makes, 1);
}

TEST(AudioClip, OnlyADeferredClipStartsUnmade) {
    EXPECT_TRUE(engine::AudioClip().IsMade());
    EXPECT_TRUE(engine::AudioClip("now", 8000, std::vector<float>{0.1f}).IsMade());
    // A name and a rate do not count as content: without samples the clip is empty.
    EXPECT_TRUE(engine::AudioClip("silent", 8000, std::vector<float>{}).IsEmpty());
}

// Whatever is asked first about the samples makes the clip and answers from what was made.
TEST(AudioClip, EveryQueryOfTheSamplesMakesADeferredClip) {
    struct Query {
        const char* what;
        // Answers are all turned to float so that one table can hold every query; the lambdas
        // capture nothing, which lets them convert to this plain pointer.
        float (*ask)(const engine::AudioClip&);
        float expected;
    };
    // Expected values come from the two samples made below: 2 / 4000 = 0.0005 s, and -0.25 x 32767
    // = -8191.75, which rounds to -8192.
    const Query queries[] = {
        {"rate", [](const engine::AudioClip& c) { return float(c.GetSampleRate()); }, 4000.0f},
        {"count", [](const engine::AudioClip& c) { return float(c.GetSampleCount()); }, 2.0f},
        {"seconds", [](const engine::AudioClip& c) { return c.GetSeconds(); }, 0.0005f},
        {"samples", [](const engine::AudioClip& c) { return c.GetSamples().at(1); }, -0.25f},
        {"peak", [](const engine::AudioClip& c) { return c.GetPeak(); }, 0.25f},
        {"pcm", [](const engine::AudioClip& c) { return float(c.ToPcm16().at(1)); }, -8192.0f},
    };
    for (const Query& query : queries) {
        SCOPED_TRACE(query.what);
        // A fresh clip per query, since a shared one would already be made after the first query
        // and prove nothing about the rest.
        const engine::AudioClip clip = engine::AudioClip::Deferred("d", [] {
            return engine::AudioClip("d", 4000, std::vector<float>{0.0f, -0.25f});
        });
        EXPECT_FLOAT_EQ(query.ask(clip), query.expected);
        EXPECT_TRUE(clip.IsMade());
    }
}
