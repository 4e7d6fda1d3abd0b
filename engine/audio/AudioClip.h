#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A named sound made in code: mono samples at a sample rate.
//
// A clip is an immutable value; copies share one sample buffer, so copying is cheap and an
// output can recognise a clip it has seen before (see GetShared). The default clip is empty
// and plays nothing.
//
// A deferred clip (Deferred) is made the first time anything asks for its samples, length or
// rate, usually a sound device's first play of it; a run that only records its plays (headless,
// tests) never makes it. Its name is known from the start.
class AudioClip {
public:
    AudioClip() = default;
    // A clip named `name` whose samples `make` builds once, on first need; `make`'s own clip
    // name is ignored and it must make at least one sample. Copies share what it makes.
    static AudioClip Deferred(std::string name, std::function<AudioClip()> make);
    // Float samples, nominally in [-1, 1] (an output clamps what lies outside).
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // 16-bit samples, full scale at ±32767.
    AudioClip(std::string name, int sampleRate, const std::vector<std::int16_t>& samples);

    const std::string& GetName() const;
    // Samples per second; 0 for the empty clip.
    int GetSampleRate() const;
    std::size_t GetSampleCount() const;
    // True for the default clip and a clip without samples. Asking does not make a deferred
    // clip: one still to be made is not empty.
    bool IsEmpty() const;
    // False only for a deferred clip that nothing has made yet.
    bool IsMade() const;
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
    // The made part is mutable: making a deferred clip fills it in, for every copy at once.
    struct Data {
        std::string name;
        mutable int sampleRate = 0;
        mutable std::vector<float> samples;
        mutable std::function<AudioClip()> make; // empty once made
    };

    // The data, made first if it is deferred; null for the default clip.
    const Data* Made() const;

    std::shared_ptr<const Data> m_Data;
};

} // namespace engine
