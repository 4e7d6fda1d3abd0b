/*
 * Forwards shots to the engine's output at the product of both volumes, dropping them while
 * inactive.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (IsActiveAndEnabled()) {
        Engine::Get().GetAudio().PlayOneShot(clip, volume * volumeScale);
    }
}

} // namespace engine
