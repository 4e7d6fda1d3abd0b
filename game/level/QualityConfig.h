#pragma once

#include "engine/core/Screen.h"

// The tuning of one device tier: how many balls, how fast they come, how big they are and how
// the final bucket looks. Loaded from assets/quality.json (QualityFile), one per tier; read
// when its consumers wake or are initialised. Defaults are those of a new asset; the ranges
// are the ones a tuning file is held to.
struct QualityConfig {
    // Most balls the spawning service makes per spawn tick, 1 to 20.
    int NbBallPerCron = 10;
    // Seconds between spawn ticks, 0.001 to 0.25.
    float CronFrequency = 0.1f;
    // Start and maximum size of the ball pool, 50 to 2000 in a tuning file; a full pool must
    // come out within 10 s (NbBallMax / NbBallPerCron * CronFrequency).
    int NbBallMax = 0;
    // Uniform scale of each spawned ball (1: one unit across), 0.75 to 1.3, and narrower than
    // the narrowest compartment (GameTuning::CheckBallsFit); also widens the spawn margin of
    // multiplier gates.
    float BallRadius = 0.9f;
    // Whether ball shrinkers react to balls.
    bool IsBallShrinkerActive = false;
    // Balls the final bucket keeps before it gives back the oldest, 6 to 30.
    int NbBallBucketThreshold = 0;
    // When the final bucket bursts, balls stop colliding with balls of their own layer.
    bool ReduceBallCollisionWhenBucketBreaks = false;
    // The final bucket shows a flat floor instead of a steep one.
    bool HasHorizontalFinalBallBucket = false;
    // Carried; no code reads it.
    bool AllowMultiplierInBall = false;
    // In the browser, the most device pixels per CSS pixel the canvas draws, 1 to 4: filling
    // a phone's screen at its full ratio of 3 costs more than the game's frame.
    float MaxPixelRatio = engine::Screen::c_DefaultMaxPixelRatio;
};
