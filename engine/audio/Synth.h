#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A small mixer that synthesises clips in code: notes of simple oscillators with pitch glides
// and ADSR envelopes, chords, arpeggios and a little filtered noise, summed into one buffer.
//
// Everything is deterministic: the same calls give the same samples on every run. Every note
// starts and ends at silence, so no clip clicks. Times are in seconds, frequencies in Hz,
// gains and levels are linear amplitudes (1 is full scale).
class Synth {
public:
    static constexpr int c_DefaultSampleRate = 44100;
    // Attack, decay and release shorter than this count as this long, so no note clicks.
    static constexpr float c_ShortestRamp = 0.001f;

    enum class Wave {
        Sine,
        Triangle,
        SoftSquare, // a square with rounded edges: warm, with few high harmonics
    };

    // Level over a note: rises from 0 to 1 over `attack`, falls to `sustain` over `decay`,
    // holds, and falls to 0 over the last `release` seconds. When the three ramps are longer
    // than the note together, they shrink in proportion to fit.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.6f; // 0..1
        float release = 0.05f;
    };

    struct Tone {
        Wave wave = Wave::Sine;
        float hz = 440.0f;
        // Where the pitch glides to (exponentially) by the end of the note; 0: no glide.
        float glideToHz = 0.0f;
        float seconds = 0.1f;
        float gain = 0.5f;
        Envelope envelope;
    };

    // White noise through a one-pole low-pass: `brightness` 1 is unfiltered, near 0 a rumble.
    struct Noise {
        float seconds = 0.05f;
        float gain = 0.2f;
        float brightness = 0.5f; // (0, 1]
        std::uint32_t seed = 1;  // different seeds, different (but repeatable) noise
        Envelope envelope;
    };

    explicit Synth(int sampleRate = c_DefaultSampleRate);

    // Mixes a note or a noise burst in, starting `at` seconds into the clip.
    Synth& Add(const Tone& tone, float at = 0.0f);
    Synth& Add(const Noise& noise, float at = 0.0f);
    // The tone's notes at once, each `semitones` above `tone` (0 is the tone itself); they
    // share the tone's gain, so a chord is as loud as one note.
    Synth& AddChord(const Tone& tone, const std::vector<float>& semitones, float at = 0.0f);
    // The tone's notes one after another, `step` seconds apart, each `semitones` above `tone`.
    Synth& AddArpeggio(const Tone& tone, const std::vector<float>& semitones, float step,
                       float at = 0.0f);

    // The mix so far as a clip. A mix louder than full scale is scaled down to a peak of 1,
    // never clipped.
    AudioClip Build(std::string name) const;

    float GetSeconds() const;

    // The level of `envelope` `t` seconds into a note `seconds` long: 0 at and outside both
    // ends, within [0, 1] between, with smooth (raised-cosine) ramps.
    static float Level(const Envelope& envelope, float t, float seconds);
    // One period of `wave`: `phase` in [0, 1), value in [-1, 1], 0 at phase 0.
    static float Oscillate(Wave wave, float phase);
    // The frequency `semitones` above `hz` (below when negative).
    static float Transpose(float hz, float semitones);

private:
    // The mix's samples for [at, at + count), grown with silence as needed.
    float* Reserve(float at, std::size_t count);
    std::size_t SamplesFor(float seconds) const;

    int m_SampleRate;
    std::vector<float> m_Mix;
};

} // namespace engine
