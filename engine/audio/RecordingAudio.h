#pragma once

#include "engine/audio/AudioOutput.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// An output that plays nothing and remembers the latest shots, for headless runs and tests. It
// keeps at most its capacity of them (the oldest make way), so that a long headless run does
// not grow with every sound it plays; it counts them all. Like a device, it drops the shots it
// gets while paused.
class RecordingAudio final : public AudioOutput {
public:
    struct Shot {
        std::string clip; // the clip's name
        float volume = 1.0f;
    };
    static constexpr std::size_t c_DefaultCapacity = 1024;

    // A capacity of 0 counts as 1.
    explicit RecordingAudio(std::size_t capacity = c_DefaultCapacity);

    void PlayOneShot(const AudioClip& clip, float volume) override;
    void SetPaused(bool paused) override { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }

    // The shots kept, oldest first.
    std::vector<Shot> GetShots() const;
    // The clip names of the shots kept, in order.
    std::vector<std::string> GetPlayedNames() const;
    // Every shot since the recorder was made or cleared, kept or not.
    std::size_t GetShotCount() const { return m_Count; }
    std::size_t GetCapacity() const { return m_Capacity; }
    void Clear();

private:
    // Grows to the capacity, then each shot overwrites the oldest (at m_Oldest).
    std::vector<Shot> m_Shots;
    std::size_t m_Capacity;
    std::size_t m_Oldest = 0;
    std::size_t m_Count = 0;
    bool m_Paused = false;
};

} // namespace engine
