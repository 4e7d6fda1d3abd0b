#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;

// A behaviour that plays sounds through the engine's output (Engine::GetAudio).
//
// Only an active and enabled source plays; a disabled one, or one on an inactive object, is
// silent.
class AudioSource : public Behaviour {
public:
    // Scales every shot of this source: 0 silent .. 1 full.
    float volume = 1.0f;

    // Plays `clip` once at `volume` × `volumeScale`; shots overlap freely. The clip may go
    // away as soon as this returns.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

} // namespace engine
