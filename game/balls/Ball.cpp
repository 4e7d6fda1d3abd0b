/*
 * Runs one pooled ball from Reset and Init, through falling, bucket stays, throws and teleports,
 * to the state change to ReadyToEnable that ends its life. The inside, arrived and leaving flags
 * together decide whether the ball is loose, and only a loose ball is watched for rest and age.
 * Hiding, releasing and teleporting switch the body between kinematic and dynamic, and several of
 * these moves finish later in a tween or routine. Leave and Reset therefore stop pending work
 * first, so that it can't act on a ball that is on its way out or starting again.
 */
#include "game/balls/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallBucket.h"
#include "game/balls/FinalBallBucket.h"
#include "game/balls/LevelLayout.h"
#include "game/balls/PlayReport.h"

namespace {

constexpr float c_ReleaseDuration = 0.25f;
constexpr float c_TeleportShrink = 0.2f;
constexpr float c_TeleportGrow = 0.1f;
// Room in each hit list for a life's obstacles and buckets from its first hit on.
constexpr std::size_t c_HitListCapacity = 16;

double Now() {
    return engine::Engine::Get().GetTime().GetTimeExact();
}

void RecordLost(std::int64_t value) {
    if (PlayReport* game = PlayReport::Instance()) {
        game->Ledger().Lost(value);
    }
}

} // namespace

void Ball::PoolObjectState(State state) {
    const State old = m_PoolObjectState;
    m_PoolObjectState = state;
    // Raised only on a real change and after the new state is stored: handlers read the new state,
    // and setting ReadyToEnable twice announces the ball once.
    if (state != old) {
        OnPoolObjectStateChanged.Raise(*this, state, old);
    }
}

void Ball::OnFirstFrame() {
    // Without a level the limits keep their extreme defaults, so no position counts as outside.
    // With the final bucket at y = -30, the bottom becomes -30 - 40 = -70.
    const LevelLayout* level = LevelLayout::Instance();
    // A screen that was never measured (no camera) reads 0: then nothing is recycled.
    if (level && level->HalfScreenWidth() > 0.0f) {
        m_ScreenWidth = level->HalfScreenWidth();
    }
    if (::FinalBallBucket* bucket = level ? level->FinalBallBucket() : nullptr) {
        m_LevelBottom = bucket->GetTransform().GetPosition().y - c_FallMargin;
        m_FinalBallBucket = bucket;
    }
}

void Ball::OnUpdate() {
    if (m_IsInside) {
        if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
            engine::Vec2 velocity = body->GetVelocity();
            if (velocity.y > 0.0f) {
                velocity.y = 0.0f;
                body->SetVelocity(velocity);
            }
        }
    }
    const engine::Vec3 at = GetTransform().GetPosition();
    if (at.x > m_ScreenWidth || at.x < -m_ScreenWidth || at.y < m_LevelBottom) {
        // An arrived ball was counted by the final bucket and a leaving one was accounted for when
        // it left, so recording either here would count its value twice.
        if (!HasArrived() && !m_IsLeaving) {
            RecordLost(m_BallValue);
        }
        PoolObjectState(State::ReadyToEnable);
        return;
    }
    if (IsLoose()) {
        CheckStillInPlay(at);
    }
}

void Ball::CheckStillInPlay(engine::Vec3 _At) {
    const double now = Now();
    const engine::Vec3 moved = _At - m_RestAnchor;
    // Squared lengths avoid a root, and depth is ignored. The anchor moves only once the distance
    // is exceeded, so slow drift adds up: at 0.1 units per second the ball passes 0.25 after about
    // 2.5 s, which restarts the clock before the 4 s limit.
    if (moved.x * moved.x + moved.y * moved.y > c_RestDistance * c_RestDistance) {
        m_RestAnchor = _At;
        m_RestSince = now;
    } else if (engine::Time::HasElapsed(now, m_RestSince, c_MouthRestSeconds)) {
        // Held at the final bucket's mouth by a crowd: the bucket takes it, and the crowd
        // behind it moves on before it would count as resting itself.
        if (::FinalBallBucket* bucket = m_FinalBallBucket.Get(); bucket && bucket->IsAtMouth(_At)) {
            bucket->TakeRestingBall(*this);
            return;
        }
        // Measured from the same m_RestSince as the mouth test, so the ball gives up 4 s after it
        // came to rest, not 4 s after the first second.
        if (engine::Time::HasElapsed(now, m_RestSince, c_RestSeconds)) {
            GiveUp();
            return;
        }
    }
    // Moving balls reach this test too, since the first branch doesn't return; it catches one that
    // keeps restarting its rest clock.
    if (engine::Time::HasElapsed(now, m_MadeAt, c_MaxLifeSeconds)) {
        GiveUp();
    }
}

double Ball::RestSeconds() const {
    return IsLoose() ? Now() - m_RestSince : 0.0;
}

void Ball::GiveUp(float _Duration) {
    // Makes the loss count once: after the first call the ball is leaving, so a second call stops
    // here. Leave itself records nothing.
    if (!IsLoose()) {
        return;
    }
    RecordLost(m_BallValue);
    Leave(_Duration);
}

void Ball::Leave(float _Duration, const engine::Vec3* _Target) {
    if (m_IsLeaving) {
        return;
    }
    m_IsLeaving = true;
    // A teleport or throw still under way would otherwise turn the collider back on, and a
    // teleport would also make the body dynamic and grow the ball again while it shrinks.
    engine::tween::Kill(GetTransform());
    StopAllRoutines();
    SetColliderEnabled(false);
    if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
        body->SetType(engine::Rigidbody2D::Type::Kinematic);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    if (_Duration <= 0.0f) {
        PoolObjectState(State::ReadyToEnable);
        return;
    }
    // Detached with its world pose kept, so that a moving parent doesn't carry the ball along and
    // `_Target` can be given in world space.
    GetTransform().SetParent(nullptr, true);
    if (_Target) {
        engine::tween::Move(GetTransform(), *_Target, _Duration).SetEase(engine::Ease::InSine);
    }
    engine::tween::Scale(GetTransform(), 0.0f, _Duration)
        .SetEase(engine::Ease::InSine)
        .OnComplete([this] { PoolObjectState(State::ReadyToEnable); });
}

bool Ball::IsFalling() const {
    if (!IsLoose()) {
        return false;
    }
    const engine::CircleCollider2D* collider = m_Collider.Get();
    // Tested before the speed, so a ball in a throw or teleport counts as falling however slowly
    // its body moves.
    if (collider && !collider->IsEnabled()) {
        return true;
    }
    const engine::Rigidbody2D* body = m_Rigidbody.Get();
    return body && body->GetVelocity().Length() > c_RestingSpeed;
}

void Ball::Reset() {
    // A ball given back in the middle of an animation must not carry it into its next life.
    engine::tween::Kill(GetTransform());
    // The collider's growth is tweened on the ball itself, not on its transform, so it needs its
    // own Kill.
    engine::tween::Kill(*this);
    StopAllRoutines();
    // A call left from the last life would show the trail before this life's delay is over.
    CancelInvoke(m_ShowTrailCall);
    m_ReleaseVelocity = {};
    SetColliderEnabled(true);

    if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
        body->SetType(engine::Rigidbody2D::Type::Dynamic);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    if (!m_Trail.empty()) {
        if (engine::TrailRenderer* trail = m_Trail[0].Get()) {
            trail->SetEnabled(false);
            // Cleared as well as hidden, or the trail could streak from the place where the last
            // life ended to the new one.
            trail->Clear();
        }
        m_ShowTrailCall = Invoke(c_TrailDelay, [this] { ShowTrail(); });
    }
    // Any other value has to be set after Reset, which puts it back to 1.
    m_BallValue = 1;
    m_IsInside = false;
    GetTransform().SetParent(nullptr, true);
    m_IsAlreadyTeleported = false;
    m_Radius = 0.0f;
    m_RadiusCollider = 0.0f;
    m_HasArrived = false;
    m_IsLeaving = false;
    m_ObstacleHitList.clear();
    m_BallBucketsHitList.clear();
    // Once per pooled ball: a pour in steady state then allocates nothing for its hits.
    m_ObstacleHitList.reserve(c_HitListCapacity);
    m_BallBucketsHitList.reserve(c_HitListCapacity);
}

// Needs the ball already placed and scaled: the scale read here is what a teleport grows it back
// to, and the position is where the rest check starts. Both clocks start here too, as Reset leaves
// them alone.
void Ball::Init() {
    ScaleInCollider(0.0f);
    m_Radius = GetTransform().GetLocalScale().x;
    m_RestAnchor = GetTransform().GetPosition();
    m_MadeAt = m_RestSince = Now();
}

void Ball::ScaleInCollider(float _Delay) {
    m_RadiusCollider = c_RadiusCollider;
    if (engine::CircleCollider2D* collider = m_Collider.Get()) {
        collider->SetRadius(0.0f);
    }
    // Linear growth: 0.15 s after the delay the radius is 0.25, half of the final 0.5. Starting
    // from zero lets balls made close together press apart gradually.
    engine::tween::Float(*this, 0.0f, c_RadiusCollider, c_ScaleInDuration,
                         [this](float radius) {
                             m_RadiusCollider = radius;
                             if (engine::CircleCollider2D* collider = m_Collider.Get()) {
                                 collider->SetRadius(radius);
                             }
                         })
        .SetEase(engine::Ease::Linear)
        .SetDelay(_Delay);
}

void Ball::MakeMeInsideBucket(BallBucket& _BallBucket) {
    // Takes the ball out of IsLoose, so its rest and age aren't checked while it is held;
    // ReleaseMe clears the flag once its slide ends.
    m_IsInside = true;
    GetGameObject().SetActive(false);
    if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
        body->SetType(engine::Rigidbody2D::Type::Kinematic);
    }
    GetTransform().SetParent(&_BallBucket.GetTransform(), true);
}

void Ball::MakeMeInsideFinalBucket() {
    FeverOff();
}

// Unlike MakeMeInsideBucket, this leaves the ball active and m_IsInside untouched: it stops
// simulating and follows the bucket in plain sight.
void Ball::FreezeMeInsideBucket(BallBucket& _BallBucket) {
    if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
        body->SetType(engine::Rigidbody2D::Type::Kinematic);
    }
    GetTransform().SetParent(&_BallBucket.GetTransform(), true);
    if (!m_Trail.empty()) {
        if (engine::TrailRenderer* trail = m_Trail[0].Get()) {
            trail->SetEnabled(false);
        }
    }
}

void Ball::UnfreezeMeInsideBucket() {
    if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
        body->SetType(engine::Rigidbody2D::Type::Dynamic);
    }
    GetTransform().SetParent(nullptr, true);
}

void Ball::FeverOff() {
    // Starts at 1 because trail 0 is the normal one, shown again below.
    for (std::size_t i = 1; i < m_Trail.size(); ++i) {
        if (engine::TrailRenderer* trail = m_Trail[i].Get()) {
            trail->SetEnabled(false);
        }
    }
    ShowTrail();
    if (m_ColorFever.empty()) {
        return;
    }
    for (const engine::Handle<engine::Renderer>& handle : m_Renderer) {
        if (engine::Renderer* renderer = handle.Get()) {
            renderer->SetColor(m_ColorFever[0]);
        }
    }
}

void Ball::ReleaseMe(engine::Transform& m_PositionStart, engine::Transform& m_PositionEnd) {
    GetGameObject().SetActive(true);
    // A stay in a bucket renews the one teleport allowed, so the ball can use a teleporter again
    // below.
    m_IsAlreadyTeleported = false;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(m_PositionStart.GetPosition());
    const engine::Vec3 end = m_PositionEnd.GetPosition();
    const engine::Transform* parent = transform.GetParent();
    // The slide runs in the parent's space, so the ball keeps up with a bucket that moves or tips
    // meanwhile. For an unrotated, unscaled parent at (2, 0), an end at (3, 1) becomes (1, 1).
    const engine::Vec3 localEnd = parent ? parent->InverseTransformPoint(end) : end;
    engine::tween::MoveLocal(transform, localEnd, c_ReleaseDuration).OnComplete([this] {
        // Detached before the body turns dynamic, so that physics moves it free of the bucket.
        // m_IsInside falls last, which keeps the ball from being loose during the slide.
        GetTransform().SetParent(nullptr, true);
        if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
            body->SetType(engine::Rigidbody2D::Type::Dynamic);
            body->SetVelocity(m_ReleaseVelocity);
        }
        m_IsInside = false;
    });
}

void Ball::ThrowMe(engine::Vec3 m_Velocity, float m_Timing) {
    SetColliderEnabled(false);
    if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
        body->SetVelocity({m_Velocity.x, m_Velocity.y});
    }
    // Drops the timer of an earlier throw. With throws of 0.5 s at times 0 and 0.3, the first
    // timer would turn the collider on at 0.5 instead of 0.8.
    StopRoutine(m_ColliderRoutine);
    m_ColliderRoutine = StartRoutine(EnableColliderAfter(m_Timing));
}

void Ball::TeleportMe(engine::Vec3 _GoalPosition, engine::Vec2 _GoalSize, float _CoefPositionX) {
    if (m_IsAlreadyTeleported) {
        return;
    }
    m_IsAlreadyTeleported = true;
    SetColliderEnabled(false);
    if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
        // Kinematic, so gravity doesn't pull the ball while it shrinks.
        body->SetType(engine::Rigidbody2D::Type::Kinematic);
    }
    const float r = engine::Random::Range(-0.5f, 0.5f);
    // For a goal 4 wide and 2 high with a coefficient of 0.5, the exit is 4 × 0.5 × 0.5 = 1 right
    // of the centre, and between 1.5 below and 0.5 above it.
    const engine::Vec3 exit{_GoalPosition.x + _GoalSize.x * _CoefPositionX * 0.5f,
                            _GoalPosition.y + r * _GoalSize.y - 0.5f, _GoalPosition.z};
    engine::tween::Scale(GetTransform(), 0.0f, c_TeleportShrink).SetEase(engine::Ease::Linear);
    StartRoutine(FinishTeleport(exit));
}

engine::Routine Ball::FinishTeleport(engine::Vec3 exit) {
    // Waits exactly as long as the shrink, so the jump happens when the ball has no visible size.
    // The collider comes back only after the move, so it can't touch anything at the entrance.
    co_await engine::WaitSeconds{c_TeleportShrink};
    GetTransform().SetPosition(exit);
    if (engine::Rigidbody2D* body = m_Rigidbody.Get()) {
        body->SetType(engine::Rigidbody2D::Type::Dynamic);
    }
    // Relies on Init having stored the scale; after Reset alone m_Radius is 0 and the ball would
    // stay invisible.
    engine::tween::Scale(GetTransform(), m_Radius, c_TeleportGrow).SetEase(engine::Ease::Linear);
    SetColliderEnabled(true);
}

engine::Routine Ball::EnableColliderAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    SetColliderEnabled(true);
}

void Ball::ShowTrail() {
    if (!m_Trail.empty()) {
        if (engine::TrailRenderer* trail = m_Trail[0].Get()) {
            trail->SetEnabled(true);
        }
    }
}

void Ball::SetColliderEnabled(bool enabled) {
    if (engine::CircleCollider2D* collider = m_Collider.Get()) {
        collider->SetEnabled(enabled);
    }
}
