#include "game/obstacles/Oscillate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "game/level/PatternWall.h"
#include "game/obstacles/Obstacle.h"

namespace {

// The side walls are thin and stick out beyond the gate's top and bottom.
constexpr float c_BorderThickness = 0.5f;
constexpr float c_BorderOverhang = 0.2f;

} // namespace

void Oscillate::OnWake() {
    SetEnabled(false);
}

void Oscillate::Init(float _HalfRange, float _Speed) {
    SetEnabled(true);
    m_speed = _Speed;
    m_posXMax = _HalfRange;
    // [-100, 99]: as many draws on each side of 0, which counts as +1.
    m_way = engine::Random::Range(-100, 100) < 0 ? -1.0f : 1.0f;

    const Obstacle* obstacle = GetComponent<Obstacle>();
    if (!obstacle) {
        engine::Log::Error("No obstacle for oscilllation in " + GetGameObject().GetName());
        return;
    }
    const engine::Vec2 size = obstacle->Size();
    const float x = size.x / 2.0f;
    const float y = size.y / 2.0f + c_BorderOverhang;
    InstantiateBorder({-x, -y, 0.0f}, {-x, y, 0.0f});
    InstantiateBorder({x, -y, 0.0f}, {x, y, 0.0f});
}

void Oscillate::InstantiateBorder(engine::Vec3 _Start, engine::Vec3 _End) {
    if (!m_patternWall) {
        return;
    }
    const engine::Vec3 origin = GetTransform().GetPosition();
    engine::GameObject& border = m_patternWall.Instantiate(&GetTransform());
    if (PatternWall* wall = border.GetComponent<PatternWall>()) {
        wall->Init(origin + _Start, origin + _End, c_BorderThickness);
    }
}

void Oscillate::OnUpdate() {
    engine::Transform& transform = GetTransform();
    const float step = m_speed * m_way * engine::Engine::Get().GetTime().GetDeltaTime();
    transform.SetLocalPosition(transform.GetLocalPosition() + engine::Vec3{step, 0.0f, 0.0f});
    // It turns around on the bound itself: a frame's travel past it (a long frame, a fast game
    // clock) would push the gate and its side walls through the level's walls.
    const float x = transform.GetPosition().x;
    const float past = m_way > 0.0f ? x - m_posXMax : -m_posXMax - x;
    if (past >= 0.0f) {
        transform.SetLocalPosition(transform.GetLocalPosition() -
                                   engine::Vec3{m_way * past, 0.0f, 0.0f});
        m_way = -m_way;
    }
}
