#pragma once

namespace engine {

class AudioClip;

// Where sounds go: a device, or a recorder for headless runs and tests. The engine owns the
// one in use (Engine::GetAudio).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Plays `clip` once from its start at `volume` (0 silent .. 1 full; clamped), and returns
    // at once. Shots overlap freely; an empty clip plays nothing. The output may keep a
    // reference to the clip's samples until it has finished with them.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;

    // Pausing holds every shot that is playing where it is, and drops new shots until the
    // output is resumed; resuming plays on the shots it held. The engine pauses its output with
    // the game (Engine::SetPaused). Setting the state it already has does nothing.
    virtual void SetPaused(bool paused) = 0;
};

} // namespace engine
