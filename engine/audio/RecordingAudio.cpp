/*
 * Turns play requests into a list: a refused shot leaves no trace, and a recorded one keeps the
 * clip's name and a volume held to [0, 1].
 */
#include "engine/audio/RecordingAudio.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume) {
    if (clip.IsEmpty() || m_Paused) {
        return;
    }
    m_Shots.push_back({clip.GetName(), std::clamp(volume, 0.0f, 1.0f)});
}

std::vector<std::string> RecordingAudio::GetPlayedNames() const {
    std::vector<std::string> names;
    names.reserve(m_Shots.size());
    for (const Shot& shot : m_Shots) {
        names.push_back(shot.clip);
    }
    return names;
}

} // namespace engine
