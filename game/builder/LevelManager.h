#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/balls/LevelLayout.h"
#include "game/core/SingletonMB.h"
#include "game/level/LevelData.h"
#include "game/level/LevelPatternEmptySlot.h"

#include <array>
#include <vector>

class BallBucket;
class FinalBallBucket;
class LevelBuildReport;
class LevelStep;
class PatternWall;
struct GameObjectPackage;
struct ObstacleData;

// The level builder: builds the whole level once per load of the game scene, when the game
// controller enters the menu (CreatLevel). Steps stack downward from y = 0, each H =
// HeightByStep + HeightTopGap + HeightBottomGap high, with two side walls, two chutes, a step
// bucket and an obstacle zone; the last step ends in the final bucket. It then drops the first
// balls into bucket 0 and has the game controller set the star goals.
//
// Each step's obstacle zone is cut into lines separated by gaps (the wall pattern): vertical
// walls split a line into compartments, obstacle placement fills them (gates, bumpers,
// breakable walls, or the weighted packages of the cohort "AB_RefactoLevelSystem"), the gaps
// get diagonal bifurcation walls (or, in the sand cohorts, spinning blades and peg zones), a
// line may hold one oscillating gate instead, and two free compartments of a step may be
// joined by a teleporter pair. Every draw follows the order the algorithms below give, so a
// seed builds the same level: the level seed (LevelSeed), which the build starts from.
//
// Templates and tuning are set by the scene before the first frame. Everything built lives
// until the scene is unloaded: steps under the "Level" root, their pieces, gates and pattern
// walls under each step; the click mask, the background, bumpers, breakable walls, blades,
// pegs and teleporters at the scene root.
class LevelManager : public SingletonMB<LevelManager, LevelLayout> {
public:
    // Obstacle templates, handed on to the obstacle pattern.
    engine::Template m_substractorPrefab;
    engine::Template m_multiplicatorPrefab;
    engine::Template m_bumperPrefab;
    // The level's tuning: the loaded asset's data for the level being played (its band's,
    // LevelIndex the level number).
    LevelData m_levelData;
    engine::Template m_TeleporterObject;
    // Side wall: pivot at its bottom, one unit high.
    engine::Template m_Wall;
    // Chute: pivot at its lower end, one unit long along its local up axis.
    engine::Template m_Glisiere;
    engine::Template m_PatternWall;
    // Width and height of every bucket, the final one included. The chutes start 0.1 beside
    // a bucket's half width, and the controlled bucket's range of travel narrows as either
    // grows (PlayerController keeps the tipped cup inside the left wall).
    float m_LargeurBucket = 4.0f;
    float m_HauteurBucket = 3.0f;
    // Vertical spacing of the first balls: a ball's diameter at the low tier (scale 1), so
    // they drop as a column without overlapping.
    float m_RadiusBall = 1.0f;
    // Balls the level starts with: far below the first star goal (50 by default), so
    // the stars are reached only through the multiplier gates the player pours into.
    int m_NbrFirstBalls = 10;
    // Step bucket (carries a BallBucket) and final bucket (carries a FinalBallBucket).
    engine::Template m_BucketObject;
    engine::Template m_FinalBucketObject;
    // The input surface the touch ray hits (a 3D box on the click-mask layer).
    engine::Template m_ClickMask;
    // One step, carrying a LevelStep.
    engine::Template m_LevelStepObject;
    engine::Template m_BreakableWallObject;
    engine::Template m_PatchinkoPole;
    engine::Template m_SpinningBlades;
    // Ball shrinker; its slots are recorded (BallShrinkerPositions) whether it is set or not.
    engine::Template m_BallShrinkerPrefab;
    // Background plane behind the level.
    engine::Template m_Fond;
    // Coin values of CreateFinalSlot; each call consumes three. Low, middle, high.
    std::vector<int> m_FinalSlotAddScoreList = {10, 25, 50, 10, 25, 50};
    // Height of a line relative to the gap between lines, and the thickness of pattern walls
    // (also the size of pegs and the height of blades); the scene sets both from the obstacle
    // tuning.
    float m_RatioHauteurMultiplicateurBifurcetion = 1.0f;
    float m_LargeurPatternWall = 0.3f;
    // What the wall pattern laid out, for the level dump and for tests.
    using PatternLine = ::PatternLine;
    enum class WallKind { Vertical, Bifurcation };
    struct BuiltWall {
        int m_Step = 0;
        WallKind m_Kind = WallKind::Vertical;
        engine::Handle<::PatternWall> m_Wall;
    };
    struct FreeCompartment {
        int m_Step = 0;
        LevelPatternEmptySlot m_Slot;
    };
    struct BuiltObstacle {
        int m_Step = 0;
        engine::Handle<engine::GameObject> m_Object;
    };

    // World x of the right screen edge on the plane z = 0 (GetCameraFrustum).
    float HalfScreenWidth() const override { return m_HalfScreenWidth; }
    void HalfScreenWidth(float value) { m_HalfScreenWidth = value; }
    // The final bucket of the level; null before the build.
    ::FinalBallBucket* FinalBallBucket() const override;
    void FinalBallBucket(::FinalBallBucket* value);
    // Width of the level data asset itself.
    float WidthLevel() const { return m_levelData.Width; }
    // Step height H of the level data.
    float StepHeight() const;

    // Measures HalfScreenWidth through the first camera of the scene (none: left as it is).
    void GetCameraFrustum();
    // Builds the level; once per scene load, by the game controller on entering the menu.
    // First seeds the generator with the level's seed (LevelSeed::BeginLevelBuild).
    void CreatLevel();
    // Copies the level data's sizes into the builder's own, as CreatLevel does first; for the
    // pattern and placement operations run without a level build (tests).
    void CopyLevelDataSizes();
    // Takes every obstacle template, the pattern wall, and the pattern walls' tuning (their
    // thickness and the lines' height ratio), all made from `_Data`.
    void EquipObstacles(const ObstacleData& _Data);
    // Builds step i under `root`; the last step also gets the final bucket.
    void CreateStep(int _StepIndex, bool _IsLastStep, engine::Transform& _Root);
    // One side wall of step `_LevelStep`; side -1 left, +1 right.
    void CreateBorder(int _Side, LevelStep& _LevelStep);
    // One chute of the step; side -1 left, +1 right. Answers the chute object.
    engine::GameObject& CreateGlissiere(int _Side, LevelStep& _LevelStep);
    // A step bucket at a world position under `parent`, initialised to the bucket size.
    BallBucket& CreateBucket(engine::Vec3 _Position, engine::Transform& _Parent);
    // Three scoring slots across the level at y, with coin values drawn from (and removed
    // from) m_FinalSlotAddScoreList, and two tall walls below them. Needs three values left.
    // The level build does not call it.
    void CreateFinalSlot(float _PosY);
    // A timed sequence that drops `count` extra balls into the first bucket, one every 0.1 s
    // after 0.5 s; run it with StartRoutine on any behaviour.
    engine::Routine AddMoreBalls(int _Count);

    // The wall pattern of one step's obstacle zone [_PosYMin, _PosYMax] (world y), its gates
    // and pattern walls parented to the step. Draws the line count, then the column count.
    // Classic: obstacles by the ratios of the level data, then one chance of a teleporter pair.
    void CreateWallPattern(float _PosYMin, float _PosYMax, int _StepIndex, LevelStep& _LevelStep);
    // Package-based (cohort "AB_RefactoLevelSystem"): obstacles drawn from the step's package
    // of PackageByStep (the last one past its end); no teleporters.
    void CreateStep(float _PosYMin, float _PosYMax, int _StepIndex, LevelStep& _LevelStep);
    // A pattern wall from `_Start` to `_End` (world), `_Thickness` thick, under `_Parent`.
    PatternWall& CreatePatternWall(engine::Vec3 _Start, engine::Vec3 _End, float _Thickness,
                                   engine::Transform& _Parent);

    // Obstacle placement. A line spans [_PosYMin, _PosYMax] and its compartments lie between
    // consecutive `_LimitsX`; `_PosYRef` is the top of the step's obstacle zone (bumpers aim
    // above it). Each compartment gets an obstacle 0.4 x the line's height, centred in it, or is
    // recorded as free.
    // Classic: a subtractor (at most NbrMaxSubByStep a step, when allowed), a bumper (at most
    // one a line, when allowed), a breakable wall (at most one a line, when allowed) or a
    // multiplier, by the ratios of the level data.
    void CreatObstacle(float _PosYMin, float _PosYMax, float _PosYRef,
                       const std::vector<float>& _LimitsX, bool _SubstractorAllowed,
                       bool _BumperAllowed, bool _BreakableWallAllowed, LevelStep& _LevelStep);
    // Package-based: one weighted pick of `_Package` per compartment.
    void CreateObstacle(float _PosYMin, float _PosYMax, float _PosYRef,
                        const std::vector<float>& _LimitsX, const GameObjectPackage& _Package,
                        LevelStep& _LevelStep);
    // A step left with fewer than NbrMinObstacleByStep obstacles (teleporters, blades and pegs
    // count) gives the player nothing to aim at or avoid: free compartments of it, drawn at
    // random, take a gate each (a subtractor by RatioSubstractor where one is allowed, else a
    // multiplier) until it has them or none is free.
    void FillEmptyStep(int _StepIndex, LevelStep& _LevelStep);
    // The one gate of an oscillating line, 4 wide, sliding over Width/2 - 2 each way.
    void CreateObstacleOscillate(float _PosYMin, float _PosYMax, bool _SubstractorAllowed,
                                 LevelStep& _LevelStep);
    // A breakable wall centred at (x, y), its goal drawn from BreakableWallList.
    void CreateBreakableWall(float _PosX, float _PosY, float _Width);
    // Three blades across the level, in the middle of [_PosYMin, _PosYMax].
    void CreateSpinnningBlades(float _PosYMin, float _PosYMax);
    // Three rows of pegs in [_PosYMin, _PosYMax]: the middle row's `_PolesPerRow` pegs spread
    // from the second column boundary on, the outer rows shifted half a column left with one
    // more peg at the right end.
    void CreatePatchinkoZone(float _PosYMin, float _PosYMax, float _PoleSize, int _NbrColumn,
                             int _PolesPerRow);
    // A teleporter pair between two free compartments of the current step, on different lines
    // and narrower than 0.66 x Width; nothing when 50 random picks find none.
    void CreateTeleporter();

    // What the build made, for the level dump and for tests; empty before the build.
    const std::vector<engine::Handle<engine::GameObject>>& SideWalls() const { return m_SideWalls; }
    // Chutes in build order: per step, right then left.
    const std::vector<engine::Handle<engine::GameObject>>& Glissieres() const {
        return m_Glissieres;
    }
    // Where ball shrinkers go (made or not), in build order.
    const std::vector<engine::Vec3>& BallShrinkerPositions() const {
        return m_BallShrinkerPositions;
    }
    // The step count drawn by the last build.
    int GetNbrStep() const { return m_NbrStep; }
    // Per-step state of the obstacle pattern, meaningful while that step is generated (after
    // the build, the last step's): subtractor gates placed so far, and free compartments.
    int GetNbrSubCreatedInThisStep() const { return m_NbrSubCreatedInThisStep; }
    const std::vector<LevelPatternEmptySlot>& GetLevelPatternEmptySlotList() const {
        return m_LevelPatternEmptySlotList;
    }
    // The wall patterns of the last build, in build order.
    const std::vector<PatternLine>& PatternLines() const override { return m_PatternLines; }
    const std::vector<BuiltWall>& PatternWalls() const { return m_PatternWalls; }
    // Every free compartment of every step (GetLevelPatternEmptySlotList holds one step's).
    const std::vector<FreeCompartment>& FreeCompartments() const { return m_FreeCompartments; }
    // Every obstacle, blade and peg placed, in build order.
    const std::vector<BuiltObstacle>& Obstacles() const { return m_Obstacles; }

protected:
    void OnWake() override;

private:
    // Instantiates a shrinker (when the template is set) and records its position.
    void CreateBallShrinker(engine::Vec3 _Position, LevelStep& _LevelStep);
    engine::Vec3 FirstBucketPosition() const;
    // The line procedure shared by both wall patterns; `_Package` null for the classic one.
    void CreatePatternLines(float _PosYMin, float _PosYMax, int _StepIndex, LevelStep& _LevelStep,
                            const GameObjectPackage* _Package);
    void CreateBifurcations(const std::vector<int>& _Boundaries, float _PosYTop, float _Gap,
                            int _NbrColumn, LevelStep& _LevelStep);
    // Instantiates `_Template` at `_Position` (under `_Parent`, or at the scene root), gives its
    // Obstacle, if any, the pattern walls' thickness, and records it as an obstacle of the step
    // being built.
    engine::GameObject& PlaceObstacle(const engine::Template& _Template, engine::Vec3 _Position,
                                      engine::Transform* _Parent);
    void AddFreeCompartment(engine::Vec3 _Position, engine::Vec2 _Size);
    // Something now stands in this free compartment of the step being built: it leaves both
    // free lists.
    void TakeFreeCompartment(const LevelPatternEmptySlot& _Slot);
    // World x of inner column boundary `_Boundary` (0 to columns - 2) of a line.
    float BoundaryX(int _Boundary, int _NbrColumn) const;
    // The sand cohorts ("AB_SandBallsObstacles", "AB_Mystery_SandBalls_Concat"), asked anew.
    static bool IsSandCohort();

    engine::Handle<LevelBuildReport> m_GameManager;
    engine::Handle<::FinalBallBucket> m_FinalBallBucket;
    // Copies of the level data sizes, made by CreatLevel.
    float m_widthLevel = 0.0f;
    float m_heightBystep = 0.0f;
    float m_heightTopGap = 0.0f;
    float m_heightBottomGap = 0.0f;
    int m_NbrSubCreatedInThisStep = 0;
    std::vector<LevelPatternEmptySlot> m_LevelPatternEmptySlotList;
    float m_HalfScreenWidth = 0.0f;
    int m_NbrStep = 0;
    std::vector<engine::Handle<engine::GameObject>> m_SideWalls;
    std::vector<engine::Handle<engine::GameObject>> m_Glissieres;
    std::vector<engine::Vec3> m_BallShrinkerPositions;
    // The step being built.
    int m_StepBuilding = 0;
    std::vector<PatternLine> m_PatternLines;
    std::vector<BuiltWall> m_PatternWalls;
    std::vector<FreeCompartment> m_FreeCompartments;
    std::vector<BuiltObstacle> m_Obstacles;
};
