#pragma once

#include "game/level/GameObjectPackage.h"
#include "game/level/IntRange.h"

#include <optional>
#include <vector>

struct LevelBand;

// The tuning of level generation, loaded from assets/level_data.json (LevelDataFile) and read
// only. One asset serves every level: variety comes from the random draws, the cohorts, the
// theme and the difficulty band of the level's number (Bands). Lengths are world units; ratios
// are chances in [0, 1]. The defaults are those of a new asset.
struct LevelData {
    // The level number this data was picked for (ForLevel); the level builder's copy carries
    // the level being built. What the file says is overwritten.
    int LevelIndex = 1;

    // General Info
    // Level width; the side walls stand at x = +-Width/2. Above 4, at most 60.
    float Width = 15.0f;
    // Middle band of a step; a step is HeightByStep + HeightTopGap + HeightBottomGap high.
    // Above 5, at most 100; each gap 0 to 100, and a level at most 1000 high.
    float HeightByStep = 20.0f;
    // Free band at the top of each step, where its bucket sits.
    float HeightTopGap = 17.0f;
    // Band at the bottom of each step that its two chutes span.
    float HeightBottomGap = 2.0f;

    // Obstacle Info: numbers a multiplier (1 to 10) or subtractor gate (1 to 1000) can show,
    // and the ball goals of breakable walls (1 to 1000).
    std::vector<int> MultiplicatorList;
    std::vector<int> SubstractorList;
    std::vector<int> BreakableWallList;

    // Ratio Wall
    // Chance of a vertical wall at each inner column boundary of a line.
    float RatioVerticalWall = 0.0f;
    // Chance that a wall boundary sprouts a diagonal wall into the gap below its line.
    float RatioBifurcation = 0.0f;
    // Chance that a suitable compartment gets a breakable wall (sand cohorts only).
    float RatioBreakableWall = 0.0f;
    // Chance that a gap holds spinning blades or a peg zone instead (sand cohorts only).
    float RatioVariousBifurcation = 0.0f;
    // Carried; no code reads it.
    float RatioPatchinko = 0.0f;

    // Ratio Obstacle
    // One weighted obstacle list per step index; steps past the end use the last one.
    std::vector<GameObjectPackage> PackageByStep;
    // Chance that a compartment receives an obstacle rather than staying empty.
    float RatioObstacle = 0.0f;
    // Chance that an obstacle is a subtractor gate, within NbrMaxSubByStep.
    float RatioSubstractor = 0.0f;
    // Chance of a bumper in a compartment of the last line of a step.
    float RatioBumper = 0.0f;
    // Chance, once per step, of a teleporter pair.
    float RatioTeleporter = 0.0f;
    // Chance that a line other than the first of its step oscillates.
    float RatioOscillate = 0.0f;
    // Most subtractor gates in one step.
    int NbrMaxSubByStep = 1;
    // Fewest obstacles in one step: a step with fewer gets gates in its free compartments.
    int NbrMinObstacleByStep = 0;

    // Number Info, drawn afresh at each use: NbrStep once per level (DrawStepCount), NbrLine
    // and NbrColumn once per step. Their SavedValue is not used. Their Max is at most 10, 10
    // and 12; with k the largest multiplier, (k + 1)^NbrStep.Max is at most 14,641 and
    // (k + 1)^(NbrStep.Max x NbrLine.Max) at most 59,049 (the stream's compounding).
    IntRange NbrStep;
    IntRange NbrLine;
    IntRange NbrColumn;
    // Carried; no placement uses it.
    IntRange NbrOperatorByLine;

    // How a level ends once its outcome is certain. On: the third star settles the level (what is
    // still in play or in a bucket is counted into the score as it stands, quickly, and the
    // level ends), and a level with nothing left anywhere ends at once. Off: play goes on until
    // every ball is counted.
    bool SettleOutcome = true;

    // Pace. While the player has nothing to do (the pour is over, the next bucket slides into
    // place), game time runs up to CatchUpTimeScale times faster (1: never; at most 3, the
    // physics steps an engine frame may take), but with B balls in use at most
    // CatchUpMaxBalls / B times: a frame steps the physics of at most CatchUpMaxBalls balls.
    float CatchUpTimeScale = 1.0f;
    int CatchUpMaxBalls = 0;
    // A bucket pours one ball after another, faster the fuller it is; a bucket of hundreds pours
    // faster still, so that no pour lasts much longer than this (seconds).
    float PourMaxSeconds = 1000.0f;
    // The spout: a poured ball leaves the tipped bucket straight down at SpoutSpeed (units a
    // second, 0 to 40) with a sideways speed drawn in -SpoutSpread..SpoutSpread (0 to 5), so
    // that the stream falls as a tight column, its balls apart. 0 and 0: balls drop from rest.
    float SpoutSpeed = 0.0f;
    float SpoutSpread = 0.0f;

    // A level keeps its layout until it is won: Retry, and quitting and starting again, build
    // the same one (LevelSeed). Off: every load of the game scene builds a new layout.
    bool KeepLayoutUntilWon = true;

    // Difficulty by level number: each band is this data with some fields overridden, for a
    // range of levels; no two bands share a level. Levels outside every band use the data
    // itself. Empty inside a band.
    std::vector<LevelBand> Bands;

    // The data for level `level` (>= 1): its band's, or these values outside every band, with
    // no bands of its own and LevelIndex = level.
    LevelData ForLevel(int level) const;

    // The level's step count: the one draw of NbrStep per level. The level builder calls it
    // once per level build and hands the result to the game controller as its m_NbrStep, so
    // that the steps built, the end-of-level test and the HUD count the same steps. Nothing
    // else draws NbrStep.
    int DrawStepCount() const { return NbrStep.ValueInRange(); }
};

// One difficulty band of the level data: levels FirstLevel to LastLevel (none: every level from
// FirstLevel on) play with Data, the file's values with the band's overrides merged in.
struct LevelBand {
    int FirstLevel = 1;
    std::optional<int> LastLevel;
    LevelData Data;

    bool Contains(int level) const {
        return level >= FirstLevel && (!LastLevel || level <= *LastLevel);
    }
};
