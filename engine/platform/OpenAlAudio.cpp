/*
 * Plays one-shot sounds through OpenAL from a fixed pool of sources, or hands back a recording
 * output when no device, context or source can be had. A shot first finds or uploads its clip's
 * buffer, then takes an idle source or the one started longest ago. Clip ownership ties the two
 * together: voices hold clips strongly and buffer entries hold them weakly, so a buffer outlives
 * every source it is attached to. Pausing remembers which sources it stopped, and shots are
 * refused until resume.
 */
#include "engine/platform/OpenAlAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Set in the constructor and cleared in the destructor, so an Open that fell back leaves it false
// and may be tried again.
bool s_Exists = false;

struct Voice {
    ALuint source = 0;
    // Keeps the clip (and so its buffer) alive while the source may still play it.
    std::shared_ptr<const void> clip;
    // Value of the shot counter when this voice last started; 0 means it has not been used yet.
    std::uint64_t startedAt = 0;
};

struct Buffer {
    const void* clip = nullptr;
    // Weak, so the cache entry alone never keeps a clip in memory; once it expires, the buffer can
    // be deleted.
    std::weak_ptr<const void> alive;
    ALuint buffer = 0;
};

std::unique_ptr<AudioOutput> Fallback(const char* deviceName, const char* reason) {
    Log::Info(std::string("No audio device (") + (deviceName ? deviceName : "default") +
              "): " + reason + "; sounds are recorded, not played.");
    return std::make_unique<RecordingAudio>();
}

} // namespace

struct OpenAlAudio::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Voice> voices;
    std::vector<Buffer> buffers;
    std::uint64_t shots = 0;
    bool paused = false;
    // The sources SetPaused(true) paused: the ones to play on at resume.
    std::vector<ALuint> held;
};

std::unique_ptr<AudioOutput> OpenAlAudio::Open(const char* deviceName) {
    assert(!s_Exists && "only one OpenAlAudio exists at a time: destroy the old one first");
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(deviceName);
    if (!state->device) {
        return Fallback(deviceName, "it cannot be opened");
    }
    state->context = alcCreateContext(state->device, nullptr);
    if (!state->context || !alcMakeContextCurrent(state->context)) {
        if (state->context) {
            alcDestroyContext(state->context);
        }
        alcCloseDevice(state->device);
        return Fallback(deviceName, "no context can be made on it");
    }
    // AL keeps an error until it is read, so an old one is cleared here lest it be blamed on the
    // first source.
    alGetError();
    for (int i = 0; i < c_Voices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            // A device with fewer sources still works with a smaller pool; only an empty pool is a
            // failure.
            break;
        }
        // Relative to the listener at its position: plain, unattenuated playback.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        state->voices.push_back({source, nullptr, 0});
    }
    if (state->voices.empty()) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(state->context);
        alcCloseDevice(state->device);
        return Fallback(deviceName, "it has no sources to play on");
    }
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<AudioOutput>(new OpenAlAudio(std::move(state)));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<State> state)
    : m_State(std::move(state)) {
    s_Exists = true;
}

// Sources go before buffers, since AL refuses to delete a buffer still attached to a source. The
// context must then stop being current before it is destroyed, and the device closes last.
OpenAlAudio::~OpenAlAudio() {
    for (Voice& voice : m_State->voices) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (const Buffer& buffer : m_State->buffers) {
        alDeleteBuffers(1, &buffer.buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_State->context);
    alcCloseDevice(m_State->device);
    s_Exists = false;
}

void OpenAlAudio::PlayOneShot(const AudioClip& clip, float volume) {
    // Refusing shots while paused also keeps the held sources from being taken over, as a paused
    // source does not count as playing below.
    if (clip.IsEmpty() || m_State->paused) {
        return;
    }
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) {
        return;
    }
    auto isPlaying = [](const Voice& voice) {
        ALint playing = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &playing);
        return playing == AL_PLAYING;
    };
    auto& voices = m_State->voices;
    auto voice = std::find_if_not(voices.begin(), voices.end(), isPlaying);
    if (voice == voices.end()) {
        // With 16 busy voices started as shots 1 to 16, the next shot cuts voice 1 and stamps it
        // 17; the one after would cut voice 2.
        voice = std::min_element(voices.begin(), voices.end(), [](const Voice& a, const Voice& b) {
            return a.startedAt < b.startedAt;
        });
    }
    // AL rejects a new buffer on a source that is playing or paused, so it is stopped first.
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(voice->source);
    // Replaces the previous clip only after the source has let go of its buffer.
    voice->clip = clip.GetShared();
    voice->startedAt = ++m_State->shots;
}

void OpenAlAudio::SetPaused(bool paused) {
    // A repeated pause would find nothing playing and overwrite the held list with an empty one,
    // leaving those sounds paused at resume.
    if (paused == m_State->paused) {
        return;
    }
    m_State->paused = paused;
    if (paused) {
        std::vector<ALuint> playing;
        for (const Voice& voice : m_State->voices) {
            ALint state = AL_STOPPED;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                playing.push_back(voice.source);
            }
        }
        // One source at a time: the browser's OpenAL fails on the array forms.
        for (const ALuint source : playing) {
            alSourcePause(source);
        }
        m_State->held = std::move(playing);
    } else {
        for (const ALuint source : std::exchange(m_State->held, {})) {
            alSourcePlay(source);
        }
    }
}

unsigned OpenAlAudio::BufferFor(const AudioClip& clip) {
    ReleaseUnusedBuffers();
    const std::shared_ptr<const void> shared = clip.GetShared();
    for (const Buffer& buffer : m_State->buffers) {
        if (buffer.clip == shared.get()) {
            return buffer.buffer;
        }
    }
    const std::vector<std::int16_t> pcm = clip.ToPcm16();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.GetSampleRate());
    // Covers both generating and filling the buffer. If generating failed, the name is still 0,
    // which AL ignores on delete. Nothing is cached, so the clip's next shot tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warning("The sound \"" + clip.GetName() + "\" cannot be uploaded; it stays silent.");
        return 0;
    }
    m_State->buffers.push_back({shared.get(), shared, buffer});
    return buffer;
}

// A clip whose copies are all gone is on no source any more (voices keep theirs alive), so
// its buffer can go; this also keeps a new clip at a freed clip's address from matching it.
void OpenAlAudio::ReleaseUnusedBuffers() {
    std::erase_if(m_State->buffers, [](const Buffer& buffer) {
        if (!buffer.alive.expired()) {
            return false;
        }
        alDeleteBuffers(1, &buffer.buffer);
        return true;
    });
}

int OpenAlAudio::GetVoiceCount() const {
    return static_cast<int>(m_State->voices.size());
}

int OpenAlAudio::GetPlayingCount() const {
    int playing = 0;
    for (const Voice& voice : m_State->voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        playing += state == AL_PLAYING ? 1 : 0;
    }
    return playing;
}

std::size_t OpenAlAudio::GetBufferCount() const {
    return m_State->buffers.size();
}

} // namespace engine
