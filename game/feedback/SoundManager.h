#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SingletonMB.h"

// Plays the game's one-shot sound effects, when sound is switched on, through the audio
// source on its own object. The switch is class-wide and mirrors the stored "switchSon".
class SoundManager : public SingletonMB<SoundManager> {
public:
    // The sound switch, read by every play operation. Reloaded from the store on the first
    // frame of every SoundManager; tests set it directly.
    static inline bool isOn = true;

    // The audio source on this object, found on the first frame (or at the first play, if
    // that comes earlier). Without one, nothing plays.
    engine::Handle<engine::AudioSource> SourceSound;

    // One clip per effect, made (SoundClips) when the manager wakes and synthesised at its
    // first play on a sound device.
    engine::AudioClip menu;
    engine::AudioClip gameOver;
    engine::AudioClip m_levelPassed;
    engine::AudioClip m_StepPassed;
    engine::AudioClip grounded;
    engine::AudioClip m_BumperHitted;
    engine::AudioClip m_BumperDestoyed;
    engine::AudioClip m_BallCollected;
    engine::AudioClip m_BallReleased;
    engine::AudioClip m_BallTeleported;

    // Flips the switch and stores it (1 on, 0 off); the settings screen's sound button.
    void SwitchOnOff();
    // Reloads the switch: on when the stored "switchSon" is 1, off for any other value.
    void refreshIsMute();

    // Each plays its clip once when sound is on, and does nothing otherwise. Clips overlap.
    void playLevelPassed() { Play(m_levelPassed); }
    void playStepPassed() { Play(m_StepPassed); }
    void playBallCollected() { Play(m_BallCollected); }
    void playBumperHitted() { Play(m_BumperHitted); }
    void playBallTeleported() { Play(m_BallTeleported); }
    void playMenu() { Play(menu); }
    void playGameOver() { Play(gameOver); }
    void playGrounded() { Play(grounded); }
    void playBallReleased() { Play(m_BallReleased); }
    void playBumperDestoyed() { Play(m_BumperDestoyed); }

protected:
    // Writes "switchSon" = 1 when it is missing (sound is on by default) and makes the clips.
    void OnWake() override;
    void OnFirstFrame() override;

private:
    void Play(const engine::AudioClip& clip);
};
