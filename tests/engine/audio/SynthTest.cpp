/*
 * Synthesised sound is checked here by its numbers instead of by ear. The first tests call the
 * static envelope and oscillator functions directly; the later ones queue tones or noise on a
 * Synth, build a clip and measure its samples. Pitch is read from sign changes, harshness from the
 * largest jump between neighbouring samples, and timing from where the samples are exactly zero.
 * Two rules come back throughout: a note starts and ends at exactly 0, and a clip never goes
 * beyond full scale.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using engine::Synth;
using Wave = engine::Synth::Wave;

constexpr int c_Rate = Synth::c_DefaultSampleRate;

// Counts sign changes between neighbours within [from, to), so to must not exceed the sample
// count. Zero counts as positive, so a wave passing through an exact 0 sample on its way across is
// counted once, not twice. A steady tone gives two crossings per cycle.
int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) {
            ++crossings;
        }
    }
    return crossings;
}

// The steepest jump between two neighbouring samples, or 0 for fewer than two. Fast, bright
// content gives large steps and filtered noise small ones.
float LargestStep(const std::vector<float>& samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    }
    return largest;
}

struct EnvelopeCase {
    const char* name;
    Synth::Envelope envelope;
    float seconds;
};

// Besides a plain note these cover ramps that do not fit into the note, ramps of zero length and a
// sustain above 1, all of which must keep the same limits.
const EnvelopeCase c_Envelopes[] = {
    {"plain", {.attack = 0.01f, .decay = 0.05f, .sustain = 0.6f, .release = 0.05f}, 0.3f},
    {"ramps longer than the note",
     {.attack = 0.2f, .decay = 0.2f, .sustain = 0.5f, .release = 0.2f},
     0.1f},
    {"no ramps at all", {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f}, 0.05f},
    {"sustain 0 (a pluck)",
     {.attack = 0.002f, .decay = 0.03f, .sustain = 0.0f, .release = 0.01f},
     0.2f},
    {"sustain out of range",
     {.attack = 0.01f, .decay = 0.01f, .sustain = 3.0f, .release = 0.01f},
     0.1f},
};

} // namespace

TEST(SynthEnvelope, StartsAndEndsAtZeroAndStaysWithinZeroAndOne) {
    for (const EnvelopeCase& c : c_Envelopes) {
        SCOPED_TRACE(c.name);
        // Exact zeros, even for the envelope without ramps: the level is 0 on both borders of the
        // note and outside them.
        EXPECT_EQ(Synth::Level(c.envelope, 0.0f, c.seconds), 0.0f);
        EXPECT_EQ(Synth::Level(c.envelope, c.seconds, c.seconds), 0.0f);
        EXPECT_EQ(Synth::Level(c.envelope, -0.1f, c.seconds), 0.0f);
        EXPECT_EQ(Synth::Level(c.envelope, c.seconds + 0.1f, c.seconds), 0.0f);
        float previous = 0.0f;
        float largestStep = 0.0f;
        // Starting from 0 and including the last step at the note's end makes a jump on either
        // border count too.
        for (int i = 1; i <= 10000; ++i) {
            const float level = Synth::Level(c.envelope, c.seconds * i / 10000.0f, c.seconds);
            ASSERT_GE(level, 0.0f);
            ASSERT_LE(level, 1.0f);
            // The pluck is steep: 0.2 s in 10000 steps is 20 µs each, so its 2 ms attack rises
            // 0.01 per step, half the limit. In the case without ramps a step is 5 µs, so a rise
            // to 1 must still be spread over at least 0.25 ms to pass.
            largestStep = std::max(largestStep, std::fabs(level - previous));
            previous = level;
        }
        // 10000 steps over at most 0.3 s are finer than the sample rate: no jump anywhere.
        EXPECT_LT(largestStep, 0.02f);
    }
}

TEST(SynthEnvelope, PeaksAfterTheAttackAndHoldsTheSustain) {
    const Synth::Envelope envelope{
        .attack = 0.01f, .decay = 0.04f, .sustain = 0.25f, .release = 0.1f};
    // The attack ends at 0.01 s and the decay at 0.05 s, so 0.5 s lies in the sustain. The release
    // starts at 0.9 s from 0.25, which leaves 0.125 at 0.95 s.
    EXPECT_FLOAT_EQ(Synth::Level(envelope, 0.01f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Synth::Level(envelope, 0.5f, 1.0f), 0.25f);
    EXPECT_NEAR(Synth::Level(envelope, 0.95f, 1.0f), 0.125f, 1e-4f) << "half way down the release";
}

// The phase is counted in cycles, so 0.25 is the positive peak and 0.75 the negative one.
TEST(SynthOscillator, EveryWaveStartsAtZeroAndSwingsFullScale) {
    struct Case {
        Wave wave;
        float quarter, half, threeQuarters;
    };
    for (const Case& c :
         {Case{Wave::Sine, 1.0f, 0.0f, -1.0f}, Case{Wave::Triangle, 1.0f, 0.0f, -1.0f},
          Case{Wave::SoftSquare, 1.0f, 0.0f, -1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        EXPECT_NEAR(Synth::Oscillate(c.wave, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Synth::Oscillate(c.wave, 0.25f), c.quarter, 1e-6f);
        EXPECT_NEAR(Synth::Oscillate(c.wave, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(Synth::Oscillate(c.wave, 0.75f), c.threeQuarters, 1e-6f);
    }
    // The soft square is fuller than a sine between its peaks.
    EXPECT_GT(Synth::Oscillate(Wave::SoftSquare, 0.1f), Synth::Oscillate(Wave::Sine, 0.1f) + 0.2f);
}

TEST(SynthTone, EveryWaveAndGlideMakesAClickFreeNoteWithinFullScale) {
    for (const Wave wave : {Wave::Sine, Wave::Triangle, Wave::SoftSquare}) {
        for (const float glideTo : {0.0f, 1760.0f, 110.0f}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(wave) << " glide " << glideTo);
            Synth::Tone tone;
            tone.wave = wave;
            tone.hz = 440.0f;
            tone.glideToHz = glideTo;
            tone.seconds = 0.2f;
            tone.gain = 0.8f;
            const engine::AudioClip clip = Synth().Add(tone).Build("note");
            // One sample more than the whole steps in the note, so that both its start and its end
            // have a sample, and both of those are 0.
            ASSERT_EQ(clip.GetSampleCount(), static_cast<std::size_t>(0.2f * c_Rate) + 1);
            EXPECT_EQ(clip.GetSamples().front(), 0.0f);
            EXPECT_EQ(clip.GetSamples().back(), 0.0f);
            // The gain is an upper bound, as wave and envelope stay within 1; the lower bound
            // catches a note that comes out far too quiet.
            EXPECT_LE(clip.GetPeak(), 0.8f);
            EXPECT_GT(clip.GetPeak(), 0.6f);
        }
    }
}

TEST(SynthTone, PitchAndGlideAreHeard) {
    Synth::Tone steady;
    steady.hz = 441.0f;
    steady.seconds = 1.0f;
    steady.envelope.sustain = 1.0f;
    const engine::AudioClip a = Synth().Add(steady).Build("a");
    // 441 cycles in one second cross zero twice each, which makes 882.
    EXPECT_NEAR(ZeroCrossings(a.GetSamples(), 0, a.GetSampleCount()), 882, 3);

    Synth::Tone glide = steady;
    glide.hz = 200.0f;
    glide.glideToHz = 800.0f;
    const engine::AudioClip b = Synth().Add(glide).Build("b");
    // Exponential: 200 Hz × 4^t, so [t1, t2] holds 200 (4^t2 − 4^t1) / ln 4 cycles: about 23
    // over [0.05, 0.15] and 70 over [0.85, 0.95].
    auto at = [](double t) { return static_cast<std::size_t>(t * c_Rate); };
    // Two crossings per cycle. The tolerances are tight enough to tell the glide from a linear
    // one, which would give about 52 crossings here and 148 in the later window.
    EXPECT_NEAR(ZeroCrossings(b.GetSamples(), at(0.05), at(0.15)), 46, 2);
    EXPECT_NEAR(ZeroCrossings(b.GetSamples(), at(0.85), at(0.95)), 139, 3);
}

TEST(SynthMix, LouderThanFullScaleIsScaledDownNotClipped) {
    Synth::Tone loud;
    loud.hz = 300.0f;
    loud.seconds = 0.1f;
    loud.gain = 0.7f;
    loud.envelope.sustain = 1.0f;
    const engine::AudioClip one = Synth().Add(loud).Build("one");
    // Two equal tones add up to a peak near 1.4, so the whole mix has to be divided by about 1.4
    // to fit.
    const engine::AudioClip two = Synth().Add(loud).Add(loud).Build("two");

    EXPECT_FLOAT_EQ(two.GetPeak(), 1.0f);
    // The same waveform, only scaled: no flat tops.
    const float scale = two.GetPeak() / one.GetPeak();
    // Quiet samples tell scaling from clipping: where one clip has 0.1, the scaled mix has about
    // 0.14, while a clipped mix would have 0.2.
    for (std::size_t i = 0; i < one.GetSampleCount(); i += 97) {
        ASSERT_NEAR(two.GetSamples()[i], one.GetSamples()[i] * scale, 1e-5f);
    }
}

TEST(SynthMix, ChordSharesTheGainAndArpeggioStartsEachNoteOnItsStep) {
    Synth::Tone tone;
    tone.hz = 523.25f;
    tone.seconds = 0.05f;
    tone.gain = 0.6f;
    const engine::AudioClip chord = Synth().AddChord(tone, {0.0f, 4.0f, 7.0f}).Build("chord");
    // Three notes at the full 0.6 each could add up to 1.8, so the gain has to be divided among
    // them.
    EXPECT_LE(chord.GetPeak(), 0.6f);
    EXPECT_GT(chord.GetPeak(), 0.3f);

    // Steps of 0.1 s from a start at 0.02 s put the notes at 0.02, 0.12 and 0.22 s. Each lasts
    // 0.05 s, so there are gaps between them and the clip ends at 0.27 s.
    const engine::AudioClip arpeggio =
        Synth().AddArpeggio(tone, {0.0f, 4.0f, 7.0f}, 0.1f, 0.02f).Build("arpeggio");
    const auto& samples = arpeggio.GetSamples();
    auto silent = [&samples](float from, float to) {
        for (auto i = static_cast<std::size_t>(from * c_Rate); i < to * c_Rate; ++i) {
            if (samples[i] != 0.0f) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(silent(0.0f, 0.02f));
    EXPECT_FALSE(silent(0.02f, 0.07f));
    // Starts 1 ms after the note's end at 0.07 s, so rounding to whole samples cannot pull the
    // note's tail into the silent range.
    EXPECT_TRUE(silent(0.071f, 0.12f));
    EXPECT_FALSE(silent(0.12f, 0.17f));
    EXPECT_TRUE(silent(0.171f, 0.22f));
    EXPECT_FALSE(silent(0.22f, 0.27f));
    EXPECT_NEAR(arpeggio.GetSeconds(), 0.27f, 2.0f / c_Rate);
}

TEST(SynthNoise, IsRepeatablePerSeedSoftEdgedAndWithinFullScale) {
    Synth::Noise noise;
    noise.seconds = 0.1f;
    noise.gain = 1.0f;
    noise.brightness = 1.0f;
    const engine::AudioClip first = Synth().Add(noise).Build("noise");
    const engine::AudioClip again = Synth().Add(noise).Build("noise");
    noise.seed = 2;
    const engine::AudioClip other = Synth().Add(noise).Build("noise");

    EXPECT_EQ(first.GetSamples(), again.GetSamples());
    EXPECT_NE(first.GetSamples(), other.GetSamples());
    EXPECT_EQ(first.GetSamples().front(), 0.0f);
    EXPECT_EQ(first.GetSamples().back(), 0.0f);
    EXPECT_LE(first.GetPeak(), 1.0f);
    EXPECT_GT(first.GetPeak(), 0.3f);

    // The seed is still 2, so this clip differs from the one it is compared with only in
    // brightness.
    noise.brightness = 0.05f;
    const engine::AudioClip dull = Synth().Add(noise).Build("dull");
    EXPECT_LT(LargestStep(dull.GetSamples()), LargestStep(other.GetSamples()) / 4.0f)
        << "a low brightness filters the noise";
}

TEST(SynthMix, ToneStartingLaterLeavesSilenceBeforeIt) {
    Synth::Tone tone;
    tone.seconds = 0.01f;
    const engine::AudioClip clip = Synth().Add(tone, 0.5f).Build("late");
    EXPECT_NEAR(clip.GetSeconds(), 0.51f, 2.0f / c_Rate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.5f * c_Rate); ++i) {
        ASSERT_EQ(clip.GetSamples()[i], 0.0f);
    }
}

TEST(Synth, TransposeFollowsEqualTemperament) {
    // Twelve semitones double the frequency; seven multiply it by 2^(7/12), about 1.498, which
    // takes 440 to 659.26.
    EXPECT_FLOAT_EQ(Synth::Transpose(440.0f, 12.0f), 880.0f);
    EXPECT_FLOAT_EQ(Synth::Transpose(440.0f, -12.0f), 220.0f);
    EXPECT_NEAR(Synth::Transpose(440.0f, 7.0f), 659.26f, 0.01f);
}
