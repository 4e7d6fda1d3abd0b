#pragma once

#include "engine/audio/AudioOutput.h"

#include <string>
#include <vector>

namespace engine {

// An output that plays nothing and remembers every shot, for headless runs and tests. Like a
// device, it drops the shots it gets while paused.
class RecordingAudio final : public AudioOutput {
public:
    struct Shot {
        std::string clip; // the clip's name
        float volume = 1.0f;
    };

    void PlayOneShot(const AudioClip& clip, float volume) override;
    void SetPaused(bool paused) override { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }

    const std::vector<Shot>& GetShots() const { return m_Shots; }
    // The clip names of every shot, in order.
    std::vector<std::string> GetPlayedNames() const;
    void Clear() { m_Shots.clear(); }

private:
    std::vector<Shot> m_Shots;
    bool m_Paused = false;
};

} // namespace engine
