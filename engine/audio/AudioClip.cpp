#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples) {
    assert(sampleRate > 0 && "an audio clip needs a positive sample rate (e.g. 44100)");
    m_Data = std::make_shared<const Data>(Data{std::move(name), sampleRate, std::move(samples)});
}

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
    static const std::string s_NoName;
    return m_Data ? m_Data->name : s_NoName;
}

int AudioClip::GetSampleRate() const {
    return m_Data ? m_Data->sampleRate : 0;
}

std::size_t AudioClip::GetSampleCount() const {
    return m_Data ? m_Data->samples.size() : 0;
}

float AudioClip::GetSeconds() const {
    return m_Data
               ? static_cast<float>(m_Data->samples.size()) / static_cast<float>(m_Data->sampleRate)
               : 0.0f;
}

const std::vector<float>& AudioClip::GetSamples() const {
    static const std::vector<float> s_None;
    return m_Data ? m_Data->samples : s_None;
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
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
    }
    return pcm;
}

} // namespace engine
