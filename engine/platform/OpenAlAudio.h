#pragma once

#include "engine/audio/AudioOutput.h"

#include <cstddef>
#include <memory>

namespace engine {

// The desktop sound output, over OpenAL: each clip is uploaded to a buffer once (the buffer
// goes when the last copy of the clip does) and one-shots play on a small pool of sources.
// When every source is busy, the shot that started first is cut for the new one. Pausing
// pauses the sources that are playing and resumes just those.
//
// Only one exists at a time (OpenAL's current context is process-wide). Calls never block.
class OpenAlAudio final : public AudioOutput {
public:
    static constexpr int c_Voices = 16;

    // Opens the device `deviceName` (null: the system's default). Without one (no sound card,
    // a headless machine, CI), logs one info line and answers a RecordingAudio instead.
    static std::unique_ptr<AudioOutput> Open(const char* deviceName = nullptr);

    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void PlayOneShot(const AudioClip& clip, float volume) override;
    void SetPaused(bool paused) override;

    // Sources in the pool (at most c_Voices) and how many of them are playing now.
    int GetVoiceCount() const;
    int GetPlayingCount() const;
    // Buffers on the device: one per clip played. The buffer of a clip whose every copy is
    // gone (and that no voice still holds) is freed at the next shot.
    std::size_t GetBufferCount() const;

private:
    struct State;
    explicit OpenAlAudio(std::unique_ptr<State> state);
    unsigned BufferFor(const AudioClip& clip);
    void ReleaseUnusedBuffers();

    std::unique_ptr<State> m_State;
};

} // namespace engine
