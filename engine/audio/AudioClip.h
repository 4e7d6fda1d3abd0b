#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A named sound made in code: mono samples at a sample rate.
//
// A clip is an immutable value; copies share one sample buffer, so copying is cheap and an
// output can recognise a clip it has seen before (see GetShared). The default clip is empty
// and plays nothing.
class AudioClip {
public:
    AudioClip() = default;
    // Float samples, nominally in [-1, 1] (an output clamps what lies outside).
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // 16-bit samples, full scale at ±32767.
    AudioClip(std::string name, int sampleRate, const std::vector<std::int16_t>& samples);

    const std::string& GetName() const;
    // Samples per second; 0 for the empty clip.
    int GetSampleRate() const;
    std::size_t GetSampleCount() const;
    bool IsEmpty() const { return GetSampleCount() == 0; }
    // Length in seconds.
    float GetSeconds() const;
    const std::vector<float>& GetSamples() const;
    // The largest magnitude of any sample.
    float GetPeak() const;
    // The samples as 16-bit PCM, clamped to full scale.
    std::vector<std::int16_t> ToPcm16() const;

    // The data every copy of this clip shares, alive while any copy or holder is. An output
    // keeps it (or a weak reference to it) to cache one upload per clip.
    std::shared_ptr<const void> GetShared() const { return m_Data; }

private:
    struct Data {
        std::string name;
        int sampleRate = 0;
        std::vector<float> samples;
    };

    std::shared_ptr<const Data> m_Data;
};

} // namespace engine
