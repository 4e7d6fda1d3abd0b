#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "game/balls/Poolable.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
class CircleCollider2D;
class Renderer;
class Rigidbody2D;
class TrailRenderer;
} // namespace engine

class BallBucket;
class Bucket;
class FinalBallBucket;
class Obstacle;

// The behaviour on every ball: a small dynamic body with a circle collider and a trail, made
// by the spawning service from its pool (BallManager) and recognised by its tag "Ball".
//
// It carries the ball's value (how many balls it counts for), the lists that keep an obstacle
// or a bucket from acting twice on it, and the operations buckets and obstacles call: hide it
// in a bucket, release it from one, throw it, teleport it. A ball that leaves the screen
// sideways, or falls out of the bottom of the level, gives itself back to the pool (its value is
// lost to the level, unless the final bucket counted it). Everything per life is cleared by
// Reset.
class Ball : public engine::Behaviour, public Orrery::Experimental::Poolable<Ball> {
public:
    using State = Orrery::Experimental::PoolObjectState;
    // The collider's resting radius in local units; the world radius is this × the ball's scale.
    static constexpr float c_RadiusCollider = 0.5f;
    // Seconds the collider takes to grow in, and a new ball goes without its trail.
    static constexpr float c_ScaleInDuration = 0.3f;
    static constexpr float c_TrailDelay = 0.5f;
    // World units per second under which a ball counts as resting.
    static constexpr float c_RestingSpeed = 0.5f;
    // A ball that has stayed within c_RestDistance of one place for c_RestSeconds has come to
    // rest for good: a crowd pressing into a bucket's mouth moves more than that in a second,
    // a pile on a ledge jiggles less. A ball falls through a step in a few seconds, thrown and
    // teleported ones included: one still on its way after c_MaxLifeSeconds is caught for good
    // (riding a moving gate, say).
    static constexpr float c_RestDistance = 0.25f;
    static constexpr double c_RestSeconds = 4.0;
    // At rest this long in the final bucket's mouth, a ball is the bucket's (see IsAtMouth).
    static constexpr double c_MouthRestSeconds = 1.0;
    static constexpr double c_MaxLifeSeconds = 30.0;
    // How long a ball takes to shrink away when it leaves the level (Leave).
    static constexpr float c_LeaveDuration = 0.3f;

    // How many balls it stands for: 64 bits, see ValueLedger.
    std::int64_t m_BallValue = 1;
    State m_PoolObjectState = State::ReadyToEnable;
    StateChanged OnPoolObjectStateChanged;
    // The template sets these; they are parts of the ball's own object tree.
    std::vector<engine::Handle<engine::Renderer>> m_Renderer;
    engine::Handle<engine::Rigidbody2D> m_Rigidbody;
    engine::Handle<engine::CircleCollider2D> m_Collider;
    // Held by a step bucket: hidden, kinematic, and kept from rising.
    bool m_IsInside = false;
    // Index 0 is the normal trail; the others are alternatives that FeverOff hides.
    std::vector<engine::Handle<engine::TrailRenderer>> m_Trail;
    // Index 0 is the normal colour.
    std::vector<engine::Color> m_ColorFever;
    float m_RadiusCollider = 0.0f;
    bool m_IsAlreadyTeleported = false;
    // The uniform scale given by the spawning service, restored after a teleport.
    float m_Radius = 0.0f;
    // Half the visible width in world units (the level builder's HalfScreenWidth, taken on the
    // first frame when there is a level builder): beyond ±this the ball is recycled.
    float m_ScreenWidth = std::numeric_limits<float>::max();
    // World y below which the ball has left the level for good (it fell through the final
    // bucket after the burst), taken on the first frame from the level builder: there too it
    // goes back to the pool, or the falling balls would use up the pool and the last pour could
    // never finish.
    float m_LevelBottom = std::numeric_limits<float>::lowest();
    // How far below the final bucket that is: out of the camera's sight.
    static constexpr float c_FallMargin = 40.0f;
    // The level's final bucket, taken with m_LevelBottom.
    engine::Handle<FinalBallBucket> m_FinalBallBucket;

    std::int64_t BallValue() const { return m_BallValue; }
    void BallValue(std::int64_t value) { m_BallValue = value; }

    State PoolObjectState() const override { return m_PoolObjectState; }
    void PoolObjectState(State state) override;
    StateChanged::Token AddPoolObjectStateChanged(const engine::Object& owner,
                                                  StateChanged::Handler handler) override {
        return OnPoolObjectStateChanged.Add(owner, std::move(handler));
    }
    void RemovePoolObjectStateChanged(StateChanged::Token token) override {
        OnPoolObjectStateChanged.Remove(token);
    }
    Ball& PooledObject() override { return *this; }
    int Index() const override { return m_Index; }
    void Index(int index) override { m_Index = index; }

    // Obstacles that already acted on the ball in this life; they append themselves.
    std::vector<engine::Handle<Obstacle>>& ObstacleHitList() { return m_ObstacleHitList; }
    // Buckets whose trigger already took or refused the ball in this life.
    std::vector<engine::Handle<Bucket>>& BallBucketsHitList() { return m_BallBucketsHitList; }
    // Whether the final bucket has counted the ball in this life (Arrive; Reset clears it).
    bool HasArrived() const { return m_HasArrived; }
    // The final bucket counts the ball: its value is the level's, wherever the ball goes next.
    void Arrive() { m_HasArrived = true; }
    // On its way down: moving faster than c_RestingSpeed, or without its collider (being thrown
    // or teleported), and neither in a bucket, nor counted by the final bucket, nor leaving.
    bool IsFalling() const;
    // In play and still the level's to count: neither in a bucket, nor counted by the final
    // bucket, nor leaving.
    bool IsLoose() const { return !m_IsInside && !m_HasArrived && !m_IsLeaving; }
    // Game seconds since the ball last moved more than c_RestDistance (0 when not loose).
    double RestSeconds() const;
    // Whether the ball's value has been accounted for elsewhere and it is on its way out.
    bool IsLeaving() const { return m_IsLeaving; }
    // The ball is out of play: its value has been accounted for by the caller. It stops, stops
    // colliding and shrinks away over `_Duration` seconds (moving to `_Target` when given), then
    // goes back to the pool; at once when `_Duration` is 0.
    void Leave(float _Duration = c_LeaveDuration, const engine::Vec3* _Target = nullptr);
    // The ball can go no further: its value is lost to the level and it leaves.
    void GiveUp(float _Duration = c_LeaveDuration);

    // Clears every per-life state; the spawning service calls it on each ball it hands out,
    // before placing and scaling it.
    void Reset();
    // Grows the collider in and records the scale; after Reset and scaling.
    void Init();
    // Runs the collider radius from 0 to c_RadiusCollider over c_ScaleInDuration, after
    // `_Delay` seconds.
    void ScaleInCollider(float _Delay);

    // Hidden, kinematic, a child of the bucket (world pose kept).
    void MakeMeInsideBucket(BallBucket& _BallBucket);
    // Back to the normal look; the ball stays in use and dynamic.
    void MakeMeInsideFinalBucket();
    void FreezeMeInsideBucket(BallBucket& _BallBucket);
    void UnfreezeMeInsideBucket();
    // Only trail 0 shown, every renderer in colour 0.
    void FeverOff();
    // Shows the ball at `m_PositionStart` and slides it to `m_PositionEnd` in 0.25 s; then it
    // is detached, dynamic, and falls freely from the release velocity (at rest unless set).
    void ReleaseMe(engine::Transform& m_PositionStart, engine::Transform& m_PositionEnd);
    // The velocity the next ReleaseMe leaves the ball with (the spout's); Reset clears it.
    void SetReleaseVelocity(engine::Vec2 _Velocity) { m_ReleaseVelocity = _Velocity; }
    // Launches the ball along (x, y) of `m_Velocity` with its collider off for `m_Timing`
    // seconds.
    void ThrowMe(engine::Vec3 m_Velocity, float m_Timing);
    // Once per life: shrinks the ball away in 0.2 s, moves it to the goal teleporter (its
    // world position and size) at the mirrored horizontal place `_CoefPositionX` (in
    // half-widths from its centre, -1 to 1) and a random height within it, and grows it back.
    void TeleportMe(engine::Vec3 _GoalPosition, engine::Vec2 _GoalSize, float _CoefPositionX);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void ShowTrail();
    void SetColliderEnabled(bool enabled);
    engine::Routine EnableColliderAfter(float seconds);
    engine::Routine FinishTeleport(engine::Vec3 exit);
    // The rest and lifetime rules, once a frame for a loose ball at `_At`.
    void CheckStillInPlay(engine::Vec3 _At);

    int m_Index = 0;
    engine::Vec2 m_ReleaseVelocity;
    std::vector<engine::Handle<Obstacle>> m_ObstacleHitList;
    std::vector<engine::Handle<Bucket>> m_BallBucketsHitList;
    bool m_HasArrived = false;
    bool m_IsLeaving = false;
    // Where and when (game time) the ball was last seen moving, and when it was made.
    engine::Vec3 m_RestAnchor;
    double m_RestSince = 0.0;
    double m_MadeAt = 0.0;
    engine::CallId m_ShowTrailCall = 0;
    engine::RoutineId m_ColliderRoutine = 0;
};
