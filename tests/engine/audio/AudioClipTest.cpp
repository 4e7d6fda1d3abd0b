#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(AudioClip, SixteenBitSamplesSurviveTheRoundTrip) {
    const std::vector<std::int16_t> pcm = {-32767, -12345, -1, 0, 1, 256, 32767};
    const engine::AudioClip clip("pcm", 22050, pcm);
    EXPECT_FLOAT_EQ(clip.GetSamples().front(), -1.0f);
    EXPECT_FLOAT_EQ(clip.GetSamples().back(), 1.0f);
    EXPECT_EQ(clip.ToPcm16(), pcm);
}

TEST(AudioClip, FloatSamplesOutsideFullScaleAreClampedInPcm) {
    const engine::AudioClip clip("loud", 8000, std::vector<float>{1.5f, -2.0f, 0.5f});
    EXPECT_EQ(clip.ToPcm16(), (std::vector<std::int16_t>{32767, -32767, 16384}));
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
    EXPECT_EQ(clip.GetSeconds(), 0.0f);
    EXPECT_TRUE(clip.ToPcm16().empty());
    EXPECT_EQ(clip.GetShared(), nullptr);
}

TEST(AudioClip, CopiesShareTheirDataAndEqualClipsDoNot) {
    const engine::AudioClip clip("a", 8000, std::vector<float>{0.1f, 0.2f});
    const engine::AudioClip copy = clip;
    const engine::AudioClip twin("a", 8000, std::vector<float>{0.1f, 0.2f});
    EXPECT_EQ(copy.GetShared(), clip.GetShared());
    EXPECT_NE(twin.GetShared(), clip.GetShared());
}
