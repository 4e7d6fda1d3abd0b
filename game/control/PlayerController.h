#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SingletonMB.h"

#include <cstdint>

class BallBucket;
class GameManager;
class GeneralManager;
class LevelManager;
namespace engine {
class Camera;
}

// Turns the player's single finger into the game's one action: pressing tips the controlled
// bucket and pours it, one ball after another (faster the fuller it is); dragging sideways
// moves it within bounds; lifting the finger ends control for the step while the pour goes on.
// Control comes back 1.5 s after the next step begins.
class PlayerController : public SingletonMB<PlayerController> {
public:
    // Pour interval: c_SlowInterval at c_SlowCount balls or fewer, c_FastInterval from
    // c_SlowCount + c_CountSpan balls on, linear between.
    static constexpr float c_SlowInterval = 0.2f;
    static constexpr float c_FastInterval = 0.075f;
    static constexpr float c_SlowCount = 80.0f;
    static constexpr float c_CountSpan = 120.0f;
    // Seconds the bucket takes to tip before it pours, and its tip angle in degrees.
    static constexpr float c_TipTime = 0.5f;
    static constexpr float c_TipAngle = -90.0f;
    // Seconds after a step begins (or extra balls are granted) before input returns.
    static constexpr float c_ControlDelay = 1.5f;
    // Longest touch ray, in world units.
    static constexpr float c_RayLength = 1000.0f;
    // Room kept between the controlled bucket and the side walls.
    static constexpr float c_WallClearance = 0.2f;

    // The camera the pointer is cast through; the scene sets it.
    engine::Handle<engine::Camera> m_CameraPointToWorld;
    // Marker of a pointer that hit nothing.
    const engine::Vec3 VectorNull{-100000.0f, -100000.0f, -100000.0f};
    // Physics layers (bit n: layer n) of the level's input surface.
    std::uint32_t m_ClickMask = 0;
    // Bucket x and pointer world x at the reference moment (press, or reaching a bound).
    float m_PositionInitial = 0.0f;
    float m_PositionMouseInitial = 0.0f;
    // Bucket movement per unit of pointer movement. 1: the bucket stays under the finger,
    // which is what a player expects of a drag.
    float m_CoefDeplacement = 1.0f;
    // Lowest (x) and highest (y) bucket x, set at game start: the whole bucket, upright or
    // tipped, stays inside the side walls.
    engine::Vec2 m_PosX_MinMax;
    engine::Handle<BallBucket> m_BallBucketControlled;
    bool m_IsPressedDown = false;
    bool m_CanMove = false;

    // The pour interval in seconds for a bucket holding `_NbBallInside` balls.
    static float PourInterval(int _NbBallInside);
    // The same, short enough that the whole pour lasts at most `_MaxSeconds`.
    static float PourInterval(int _NbBallInside, float _MaxSeconds);
    // The pour waits at least this long between two resumes, asking for every ball due then.
    static constexpr float c_MinPourWait = 1.0f / 60.0f;

    // A pour is going on: the bucket still has balls to give up.
    bool IsPouring() const { return m_NbPours > 0; }

    // Extra balls granted by a rewarded video: the controlled bucket takes them without
    // counting them, and input stops now and returns 1.5 s later.
    void CanGrabExtraBalls();
    void CanNotGrabExtraBalls();
    // The same as lifting the finger.
    void Release();
    // Waits `_delay` seconds (0: the next frame), then sets m_CanMove.
    engine::Routine SetControl(bool _CanMove, float _delay);

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void PressDown();
    void Pressing();
    // The touch ray's hit on the click mask, or VectorNull.
    engine::Vec3 ScreenToWorldRay() const;
    engine::Routine ReleaseAllBalls();
    bool IsPlaying() const;
    void OnGameStart();
    void OnStepCompleted();
    void OnNextStep();

    engine::Handle<GameManager> m_GameManager;
    engine::Handle<GeneralManager> m_GeneralManager;
    engine::Handle<LevelManager> m_LevelManager;
    // Balls the pour asked for that the spawning service has not made yet.
    int m_NbBallPourRequested = 0;
    // Pours in progress (ReleaseAllBalls routines that have not ended).
    int m_NbPours = 0;
};
