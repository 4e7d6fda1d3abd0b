#pragma once

class LevelStep;

// Fills the obstacle zone of one step: the wall patterns, and through them the obstacles. The
// level builder calls one of the two operations per step, with the zone's world y bounds
// (bottom below top), the step index and the step object the contents are parented to. This
// base places nothing: a level built with it has steps, walls, chutes and buckets only.
class LevelPattern {
public:
    virtual ~LevelPattern() = default;
    // The classic pattern of lines, compartments and bifurcations.
    virtual void CreatePattern([[maybe_unused]] float _PosYMin, [[maybe_unused]] float _PosYMax,
                               [[maybe_unused]] int _StepIndex,
                               [[maybe_unused]] LevelStep& _LevelStep) {}
    // The package-based pattern of the cohort "AB_RefactoLevelSystem".
    virtual void CreatePatternWithPackage([[maybe_unused]] float _PosYMin,
                                          [[maybe_unused]] float _PosYMax,
                                          [[maybe_unused]] int _StepIndex,
                                          [[maybe_unused]] LevelStep& _LevelStep) {}
};
