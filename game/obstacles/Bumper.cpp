/*
 * Launches balls that touch the bumper towards a random point, using up one throw each time.
 * ActivateObstacle filters out balls it has already met and checks the throws left, then GetHitted
 * plays the dip, draws the goal, asks CalculateLaunchData for the velocity and hands it to the
 * ball. Init must have set the goal ranges before the first hit.
 */
#include "game/obstacles/Bumper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/balls/Ball.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr engine::Vec3 c_Dip{0.0f, -0.25f, 0.0f};
constexpr float c_DipDuration = 0.05f;

} // namespace

void Bumper::OnWake() {
    m_SoundManager = SoundManager::Instance();
}

void Bumper::Init(float m_Largeur, float m_Hauteur, engine::Vec2 _HauteurGoalMinMax,
                  engine::Vec2 _PosXGoalMinMax) {
    Obstacle::Init(m_Largeur, m_Hauteur, nullptr);
    m_HauteurGoalMinMax = _HauteurGoalMinMax;
    m_PosXGoalMinMax = _PosXGoalMinMax;
}

void Bumper::ActivateObstacle(Ball& _ball) {
    std::vector<engine::Handle<Obstacle>>& hits = _ball.ObstacleHitList();
    const engine::Handle<Obstacle> self(this);
    if (std::find(hits.begin(), hits.end(), self) != hits.end()) {
        return;
    }
    // Recorded before the throws are checked, so a ball that met a spent bumper is also ignored on
    // its later contacts.
    hits.push_back(self);
    if (m_NbrHitted > 0) {
        GetHitted(_ball);
    }
}

void Bumper::GetHitted(Ball& _Ball) {
    // The count is not checked here: ActivateObstacle does that before calling.
    --m_NbrHitted;
    AnimHitted();
    const engine::Vec3 ball = _Ball.GetTransform().GetPosition();
    const float x = engine::Random::Range(m_PosXGoalMinMax.x, m_PosXGoalMinMax.y);
    const float y = engine::Random::Range(m_HauteurGoalMinMax.x, m_HauteurGoalMinMax.y);
    // The goal takes the ball's own z, so the launch has no speed in depth.
    const LaunchData launch = CalculateLaunchData({x, y, ball.z}, ball);
    _Ball.ThrowMe(launch.initialVelocity, launch.timeToTarget);
    HapticManager::Soft();
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->playBumperHitted();
    }
}

void Bumper::AnimHitted() {
    engine::GameObject* visual = m_N1.Get();
    if (!visual) {
        return;
    }
    engine::Transform& transform = visual->GetTransform();
    // A dip still running is ended first, so that two tweens don't move the visual at once when
    // balls arrive close together.
    engine::tween::Kill(transform, true);
    engine::tween::Move(transform, GetTransform().GetPosition() + c_Dip, c_DipDuration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
}

Bumper::LaunchData Bumper::CalculateLaunchData(engine::Vec3 _PositionGoal,
                                               engine::Vec3 _PositionBall) const {
    const float g = engine::Engine::Get().GetPhysics2D().GetGravity().y;
    const float dx = _PositionGoal.x - _PositionBall.x;
    const float dy = _PositionGoal.y - _PositionBall.y;
    const float dz = _PositionGoal.z - _PositionBall.z;
    // No arc has its apex there (the goal not above the ball, or no downward gravity): the
    // ball is stopped rather than handed a velocity that is not a number.
    if (!(dy > 0.0f) || !(g < 0.0f)) {
        // The negated tests also catch a height or gravity that is not a number, and a zero rise
        // never reaches the divisions by t.
        return LaunchData({0.0f, 0.0f, 0.0f}, 0.0f);
    }
    // The rise to the apex; the fall from it to the goal takes no time, the goal being the apex.
    const float t = std::sqrt(-2.0f * dy / g);
    // With g = -10 and a goal 5 above and 2 to the right, t = sqrt(10 / 10) = 1 and vy = sqrt(100)
    // = 10, so the launch is (2, 10) and the ball has risen 10 - 5 = 5 after one second.
    const float vy = std::sqrt(-2.0f * g * dy);
    return LaunchData({dx / t, vy, dz / t}, t);
}
