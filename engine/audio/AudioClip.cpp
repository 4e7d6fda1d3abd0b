/*
 * Keeps a clip's samples behind a shared pointer, so copies see the same data. The getters for
 * rate, count, length and samples go through Made, which runs a deferred clip's maker on first
 * need and stores the result for every copy; GetPeak and ToPcm16 build on those getters. GetName,
 * IsEmpty and IsMade read the data directly and leave a deferred clip unmade.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples) {
    assert(sampleRate > 0 && "an audio clip needs a positive sample rate (e.g. 44100)");
    m_Data = std::make_shared<const Data>(
        Data{std::move(name), sampleRate, std::move(samples), nullptr});
}

AudioClip AudioClip::Deferred(std::string name, std::function<AudioClip()> make) {
    assert(make && "a deferred clip needs a function that makes its samples");
    AudioClip clip;
    // The zero rate and empty samples hold only until Made fills them in; a non-null maker is what
    // marks the clip as unmade.
    clip.m_Data = std::make_shared<const Data>(Data{std::move(name), 0, {}, std::move(make)});
    return clip;
}

const AudioClip::Data* AudioClip::Made() const {
    if (m_Data && m_Data->make) {
        // Cleared before the call so that a maker which reads this clip cannot recurse.
        const std::function<AudioClip()> make = std::move(m_Data->make);
        // A moved-from std::function may still hold a target, so it is nulled explicitly; IsMade
        // and the check above depend on that.
        m_Data->make = nullptr;
        const AudioClip made = make();
        assert(!made.IsEmpty() && made.IsMade() &&
               "a deferred clip's maker must make samples (a synth with at least one note)");
        m_Data->sampleRate = made.GetSampleRate();
        m_Data->samples = made.GetSamples();
    }
    return m_Data.get();
}

bool AudioClip::IsEmpty() const {
    return !m_Data || (!m_Data->make && m_Data->samples.empty());
}

bool AudioClip::IsMade() const {
    return !m_Data || !m_Data->make;
}

// The lambda runs at once, while the referenced samples are alive. An input of -32768 gives
// slightly less than -1, which ToPcm16 clamps back to -32767.
AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<std::int16_t>& samples)
    : AudioClip(std::move(name), sampleRate, [&samples] {
        std::vector<float> converted;
        converted.reserve(samples.size());
        for (const std::int16_t sample : samples) {
            converted.push_back(static_cast<float>(sample) / 32767.0f);
        }
        return converted;
    }()) {}

const std::string& AudioClip::GetName() const {
    // Static, so the returned reference outlives the call.
    static const std::string s_NoName;
    return m_Data ? m_Data->name : s_NoName;
}

int AudioClip::GetSampleRate() const {
    const Data* data = Made();
    return data ? data->sampleRate : 0;
}

std::size_t AudioClip::GetSampleCount() const {
    const Data* data = Made();
    return data ? data->samples.size() : 0;
}

float AudioClip::GetSeconds() const {
    const Data* data = Made();
    return data ? static_cast<float>(data->samples.size()) / static_cast<float>(data->sampleRate)
                : 0.0f;
}

const std::vector<float>& AudioClip::GetSamples() const {
    static const std::vector<float> s_None;
    const Data* data = Made();
    return data ? data->samples : s_None;
}

float AudioClip::GetPeak() const {
    float peak = 0.0f;
    for (const float sample : GetSamples()) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    std::vector<std::int16_t> pcm;
    pcm.reserve(GetSampleCount());
    for (const float sample : GetSamples()) {
        // Clamping first keeps the cast in range: 1.5 becomes 32767, and 0.5 gives 16383.5,
        // rounded to 16384.
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
    }
    return pcm;
}

} // namespace engine
