/*
 * Records shots in a ring: the vector grows to its capacity, then m_Oldest marks the slot to
 * overwrite next, and the getters unroll the ring from there.
 */
#include "engine/audio/RecordingAudio.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

RecordingAudio::RecordingAudio(std::size_t capacity)
    : m_Capacity(std::max<std::size_t>(capacity, 1)) {}

void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume) {
    if (clip.IsEmpty() || m_Paused) {
        return;
    }
    ++m_Count;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_Shots.size() < m_Capacity) {
        m_Shots.push_back({clip.GetName(), volume});
        return;
    }
    // In place: the slot's string keeps its buffer, so a full recorder allocates nothing.
    Shot& oldest = m_Shots[m_Oldest];
    oldest.clip.assign(clip.GetName());
    oldest.volume = volume;
    m_Oldest = (m_Oldest + 1) % m_Capacity;
}

std::vector<RecordingAudio::Shot> RecordingAudio::GetShots() const {
    std::vector<Shot> shots;
    shots.reserve(m_Shots.size());
    // With capacity 3, shots A, B, C, D leave D, B, C stored and m_Oldest at 1, so the two inserts
    // give B, C, D.
    const auto oldest = m_Shots.begin() + static_cast<std::ptrdiff_t>(m_Oldest);
    shots.insert(shots.end(), oldest, m_Shots.end());
    shots.insert(shots.end(), m_Shots.begin(), oldest);
    return shots;
}

std::vector<std::string> RecordingAudio::GetPlayedNames() const {
    std::vector<std::string> names;
    for (Shot& shot : GetShots()) {
        names.push_back(std::move(shot.clip));
    }
    return names;
}

void RecordingAudio::Clear() {
    m_Shots.clear();
    // Must go back to 0 with the shots, since GetShots offsets begin() by it. The paused state
    // stays.
    m_Oldest = 0;
    m_Count = 0;
}

} // namespace engine
