#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/SingletonMB.h"
#include "game/level/LevelData.h"
#include "game/level/LevelPattern.h"
#include "game/level/LevelPatternEmptySlot.h"

#include <array>
#include <memory>
#include <vector>

class BallBucket;
class FinalBallBucket;
class GameManager;
class GeneralManager;
class LevelStep;

// The level builder: builds the whole level once per load of the game scene, when the game
// controller enters the menu (CreatLevel). Steps stack downward from y = 0, each H =
// HeightByStep + HeightTopGap + HeightBottomGap high, with two side walls, two chutes, a step
// bucket and an obstacle zone; the last step ends in the final bucket. It then drops the first
// balls into bucket 0 and has the game controller set the star goals.
//
// Templates and tuning are set by the scene before the first frame. Everything built lives
// until the scene is unloaded: steps under the "Level" root, their pieces under each step,
// the click mask and the background at the scene root.
class LevelManager : public SingletonMB<LevelManager> {
public:
    // Obstacle templates, handed on to the obstacle pattern.
    engine::Template m_substractorPrefab;
    engine::Template m_multiplicatorPrefab;
    engine::Template m_bumperPrefab;
    // The level's tuning (a copy of the loaded asset).
    LevelData m_levelData;
    engine::Template m_TeleporterObject;
    // Side wall: pivot at its bottom, one unit high.
    engine::Template m_Wall;
    // Chute: pivot at its lower end, one unit long along its local up axis.
    engine::Template m_Glisiere;
    engine::Template m_PatternWall;
    // Copies of the level data sizes, made by CreatLevel.
    float m_widthLevel = 0.0f;
    // Width and height of every bucket. 3 wide leaves the bucket's range of travel 12.25 units
    // in a 15-wide level (-7 to 5.25); 2 high holds a visible heap of balls.
    float m_LargeurBucket = 4.0f;
    float m_HauteurBucket = 3.0f;
    // Vertical spacing of the first balls: a ball's diameter at the low tier (scale 1), so
    // they drop as a column without overlapping.
    float m_RadiusBall = 1.0f;
    // Balls the level starts with. Until levels have obstacles there is no multiplier: 220 let
    // a careful pour reach all three stars (50, 125, 200) and see the final bucket burst, while
    // a careless one drops below them; the number comes down when multipliers arrive.
    int m_NbrFirstBalls = 220;
    // Step bucket (carries a BallBucket) and final bucket (carries a FinalBallBucket).
    engine::Template m_BucketObject;
    engine::Template m_FinalBucketObject;
    float m_heightBystep = 0.0f;
    float m_heightTopGap = 0.0f;
    float m_heightBottomGap = 0.0f;
    // The input surface the touch ray hits (a 3D box on the click-mask layer).
    engine::Template m_ClickMask;
    // One step, carrying a LevelStep.
    engine::Template m_LevelStepObject;
    engine::Template m_BreakableWallObject;
    engine::Template m_PatchinkoPole;
    engine::Template m_SpinningBlades;
    // Ball shrinker; while it is empty its slots are recorded (BallShrinkerPositions) and
    // nothing is instantiated.
    engine::Template m_BallShrinkerPrefab;
    // Background plane behind the level.
    engine::Template m_Fond;
    // Coin values of CreateFinalSlot; each call consumes three. Low, middle, high.
    std::vector<int> m_FinalSlotAddScoreList = {10, 25, 50, 10, 25, 50};
    // Height of a line relative to the gap between lines: lines and gaps share a zone evenly.
    float m_RatioHauteurMultiplicateurBifurcetion = 1.0f;
    // Thickness of pattern walls, size of pegs and height of blades: as thick as the side
    // walls.
    float m_LargeurPatternWall = 0.3f;
    // Per-step state of the obstacle pattern, meaningful while that step is generated.
    int m_NbrSubCreatedInThisStep = 0;
    std::vector<LevelPatternEmptySlot> m_LevelPatternEmptySlotList;
    // Fills each step's obstacle zone; by default places nothing. Set before CreatLevel.
    std::unique_ptr<LevelPattern> m_LevelPattern = std::make_unique<LevelPattern>();

    // World x of the right screen edge on the plane z = 0 (GetCameraFrustum).
    float HalfScreenWidth() const { return m_HalfScreenWidth; }
    void HalfScreenWidth(float value) { m_HalfScreenWidth = value; }
    // The final bucket of the level; null before the build.
    ::FinalBallBucket* FinalBallBucket() const;
    void FinalBallBucket(::FinalBallBucket* value);
    // Width of the level data asset itself.
    float WidthLevel() const { return m_levelData.Width; }
    // Step height H of the level data.
    float StepHeight() const;

    // Measures HalfScreenWidth through the first camera of the scene (none: left as it is).
    void GetCameraFrustum();
    // Builds the level; once per scene load, by the game controller on entering the menu.
    void CreatLevel();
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
    int NbrStep() const { return m_NbrStep; }

protected:
    void OnWake() override;

private:
    // Instantiates a shrinker (when the template is set) and records its position.
    void CreateBallShrinker(engine::Vec3 _Position, LevelStep& _LevelStep);
    engine::Vec3 FirstBucketPosition() const;

    engine::Handle<GeneralManager> m_GeneralManager;
    engine::Handle<GameManager> m_GameManager;
    engine::Handle<::FinalBallBucket> m_FinalBallBucket;
    float m_HalfScreenWidth = 0.0f;
    int m_NbrStep = 0;
    std::vector<engine::Handle<engine::GameObject>> m_SideWalls;
    std::vector<engine::Handle<engine::GameObject>> m_Glissieres;
    std::vector<engine::Vec3> m_BallShrinkerPositions;
};
