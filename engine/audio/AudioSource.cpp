/*
 * Passes a shot to the running audio output at the product of both volumes, if active and enabled.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Running.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (IsActiveAndEnabled()) {
        Running<AudioOutput>::Get().PlayOneShot(clip, volume * volumeScale);
    }
}

} // namespace engine
