/*
 * Sums enveloped notes and noise bursts sample by sample into one growing buffer, then copies it
 * out as a clip. Chords and arpeggios are unrolled into single tones, so every tone goes through
 * the same loop, which multiplies Level by Oscillate. Mixing adds to what is there without
 * limiting; only Build scales, and on its copy, so notes can still be added after it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float c_Pi = std::numbers::pi_v<float>;
constexpr float c_SquareSoftness = 3.0f;

// 0 at x = 0, 1 at x = 1, with zero slope at both ends.
float Smooth(float x) {
    return 0.5f - 0.5f * std::cos(c_Pi * std::clamp(x, 0.0f, 1.0f));
}

} // namespace

Synth::Synth(int sampleRate)
    : m_SampleRate(sampleRate) {
    assert(sampleRate > 0 && "a synth needs a positive sample rate (e.g. 44100)");
}

float Synth::Level(const Envelope& envelope, float t, float seconds) {
    // The negated test also answers 0 for a NaN time and for a note of zero or negative length.
    if (!(t > 0.0f && t < seconds)) {
        return 0.0f;
    }
    float attack = std::max(envelope.attack, c_ShortestRamp);
    float decay = std::max(envelope.decay, c_ShortestRamp);
    float release = std::max(envelope.release, c_ShortestRamp);
    const float ramps = attack + decay + release;
    // Ramps of 0.05, 0.05 and 0.1 s in a 0.1 s note are halved to 0.025, 0.025 and 0.05, so the
    // release starts where the decay ends.
    if (ramps > seconds) {
        const float shrink = seconds / ramps;
        attack *= shrink;
        decay *= shrink;
        release *= shrink;
    }
    const float sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);

    float level = sustain;
    if (t < attack) {
        level = Smooth(t / attack);
    } else if (t < attack + decay) {
        level = 1.0f + (sustain - 1.0f) * Smooth((t - attack) / decay);
    }
    const float releaseStart = seconds - release;
    // The release scales the level instead of replacing it, so there is no jump at releaseStart,
    // where the factor is 1.
    if (t > releaseStart) {
        level *= 1.0f - Smooth((t - releaseStart) / release);
    }
    return level;
}

float Synth::Oscillate(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0f * c_Pi * phase);
    case Wave::Triangle:
        // The quarter shift puts 0 at phase 0: phase 0.25 gives 1, and 0.75 wraps to 0 and gives
        // -1.
        return 1.0f - 4.0f * std::fabs(std::fmod(phase + 0.25f, 1.0f) - 0.5f);
    case Wave::SoftSquare:
        return std::tanh(c_SquareSoftness * std::sin(2.0f * c_Pi * phase)) /
               std::tanh(c_SquareSoftness);
    }
    return 0.0f;
}

float Synth::Transpose(float hz, float semitones) {
    return hz * std::exp2(semitones / 12.0f);
}

std::size_t Synth::SamplesFor(float seconds) const {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * m_SampleRate));
}

// The pointer holds only until the next call, since growing may move the buffer; samples already
// mixed there are kept for adding to.
float* Synth::Reserve(float at, std::size_t count) {
    const std::size_t first = SamplesFor(at);
    if (m_Mix.size() < first + count) {
        m_Mix.resize(first + count, 0.0f);
    }
    return m_Mix.data() + first;
}

Synth& Synth::Add(const Tone& tone, float at) {
    assert(tone.hz > 0.0f && tone.glideToHz >= 0.0f &&
           "a tone needs a positive frequency (and a glide target of 0 or above)");
    // At least two samples, the first and last exactly at the note's ends, where the envelope
    // is 0.
    const std::size_t count = std::max<std::size_t>(SamplesFor(tone.seconds) + 1, 2);
    float* out = Reserve(at, count);
    const float glide = tone.glideToHz > 0.0f ? tone.glideToHz / tone.hz : 1.0f;
    const float dt = 1.0f / static_cast<float>(m_SampleRate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float progress = static_cast<float>(i) / static_cast<float>(count - 1);
        const float t = progress * tone.seconds;
        out[i] += tone.gain * Level(tone.envelope, t, tone.seconds) * Oscillate(tone.wave, phase);
        // Phase is accumulated, not computed from t, so a changing pitch causes no jump in the
        // wave. For 440 to 880 Hz glide is 2, and halfway the pitch is 440 * 2^0.5, about 622 Hz.
        phase = std::fmod(phase + tone.hz * std::pow(glide, progress) * dt, 1.0f);
    }
    return *this;
}

Synth& Synth::Add(const Noise& noise, float at) {
    assert(noise.brightness > 0.0f && noise.brightness <= 1.0f &&
           "noise brightness lies in (0, 1]: 1 is white noise, smaller is duller");
    const std::size_t count = std::max<std::size_t>(SamplesFor(noise.seconds) + 1, 2);
    float* out = Reserve(at, count);
    // xorshift32: repeatable everywhere; a zero state would stay zero.
    std::uint32_t state = noise.seed != 0 ? noise.seed : 1u;
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 2^32 - 1, which this maps to about -1 to 1.
        const float white = static_cast<float>(state) / 2147483647.5f - 1.0f;
        filtered += noise.brightness * (white - filtered);
        const float t = static_cast<float>(i) / static_cast<float>(count - 1) * noise.seconds;
        out[i] += noise.gain * Level(noise.envelope, t, noise.seconds) * filtered;
    }
    return *this;
}

Synth& Synth::AddChord(const Tone& tone, const std::vector<float>& semitones, float at) {
    Tone note = tone;
    // Three notes at gain 0.6 get 0.2 each; the floor of 1 avoids dividing by zero for an empty
    // list, which adds nothing.
    note.gain = tone.gain / static_cast<float>(std::max<std::size_t>(semitones.size(), 1));
    for (const float interval : semitones) {
        note.hz = Transpose(tone.hz, interval);
        note.glideToHz = tone.glideToHz > 0.0f ? Transpose(tone.glideToHz, interval) : 0.0f;
        Add(note, at);
    }
    return *this;
}

Synth& Synth::AddArpeggio(const Tone& tone, const std::vector<float>& semitones, float step,
                          float at) {
    Tone note = tone;
    for (std::size_t i = 0; i < semitones.size(); ++i) {
        note.hz = Transpose(tone.hz, semitones[i]);
        note.glideToHz = tone.glideToHz > 0.0f ? Transpose(tone.glideToHz, semitones[i]) : 0.0f;
        Add(note, at + step * static_cast<float>(i));
    }
    return *this;
}

AudioClip Synth::Build(std::string name) const {
    std::vector<float> samples = m_Mix;
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    // With a peak of 1.6, a sample of 0.8 becomes 0.5; a quieter mix is not raised.
    if (peak > 1.0f) {
        for (float& sample : samples) {
            sample /= peak;
        }
    }
    return AudioClip(std::move(name), m_SampleRate, std::move(samples));
}

float Synth::GetSeconds() const {
    return static_cast<float>(m_Mix.size()) / static_cast<float>(m_SampleRate);
}

} // namespace engine
