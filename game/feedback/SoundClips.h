#pragma once

#include "engine/audio/AudioClip.h"

// The game's ten sound effects, synthesised in code: short, soft-edged blips and chimes.
// Each call answers a new deferred clip, synthesised (a few milliseconds) the first time its
// samples are needed, so a run without a sound device synthesises nothing. SoundManager keeps
// the ones it plays. The clip names are the effect names ("menu", "ballCollected", ...).
class SoundClips {
public:
    static engine::AudioClip Menu();           // two-note blip, 0.12 s
    static engine::AudioClip GameOver();       // falling three notes, 0.4 s
    static engine::AudioClip LevelPassed();    // rising arpeggio into a chord, 0.95 s
    static engine::AudioClip StepPassed();     // rising two-note chime, 0.3 s
    static engine::AudioClip Grounded();       // soft low thud, 0.12 s
    static engine::AudioClip BumperHitted();   // springy upward boing, 0.11 s
    static engine::AudioClip BumperDestoyed(); // crumbling burst, 0.24 s
    static engine::AudioClip BallCollected();  // tiny quiet high pluck, 0.05 s
    static engine::AudioClip BallReleased();   // small rising bloop, 0.08 s
    static engine::AudioClip BallTeleported(); // shimmering upward sweep, 0.23 s
};
