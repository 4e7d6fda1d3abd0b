#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Gradient.h"

// The designer's tuning of the obstacle templates and of the pattern walls, loaded from
// assets/obstacles.json (ObstacleFile) and read only. The defaults are those of a new asset.
struct ObstacleData {
    // Tints of the gates, along the draw that also picks a gate's number from its list: the
    // colour tells the number (left end: the list's first value, right end: its last).
    engine::Gradient MultiplicatorGradient;
    engine::Gradient SubstractorGradient;
    // Tint range of the bumpers.
    engine::Gradient BumperGradient;
    // Throws of a bumper before it is spent and lets balls pass.
    int BumperNbrHitted = 20;
    // Ball entries each teleporter of a pair allows.
    int TeleporterMaxAmountBall = 100;
    // Turning speed of the spinning blades in degrees per second (positive: counter-clockwise).
    // Mirrored: the blades right of the level's centre turn the other way, so that a row of
    // blades treats both sides alike.
    float SpinningBladesSpeed = 90.0f;
    bool SpinningBladesMirrored = true;
    // The breakable wall's sag under a full charge, over its width (0: left end, 1: right
    // end), in units of 0.2 x the wall's width: negative values sag.
    engine::AnimationCurve BreakableWallCurve;
    // Speed of the oscillating gates in world units per second (the game controller's
    // m_VitesseOscilatte).
    float VitesseOscilatte = 2.0f;
    // Thickness of the pattern walls, size of the pegs and height of the blades (the level
    // builder's m_LargeurPatternWall).
    float LargeurPatternWall = 0.3f;
    // Height of an obstacle line relative to the gap between two lines (the level builder's
    // m_RatioHauteurMultiplicateurBifurcetion).
    float RatioHauteurMultiplicateurBifurcetion = 1.0f;
};
