#include "game/obstacles/Teleporter.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/Ball.h"
#include "game/feedback/HapticManager.h"
#include "game/feedback/SoundManager.h"

namespace {

// The background is drawn this much narrower and lower than the teleporter.
constexpr engine::Vec2 c_BackgroundInset{0.8f, 0.3f};

} // namespace

void Teleporter::OnWake() {
    m_SoundManager = SoundManager::Instance();
}

void Teleporter::Init(engine::Vec2 _Size, Teleporter& _OtherTeleporter) {
    if (engine::GameObject* body = m_N1.Get()) {
        body->GetTransform().SetLocalScale({_Size.x, _Size.y, 1.0f});
    }
    m_Size = _Size;
    m_TeleporterLinked = _OtherTeleporter;
    if (engine::SpriteRenderer* background = m_spriteBackground.Get()) {
        background->SetSize(_Size - c_BackgroundInset);
    }
}

void Teleporter::ActivateObstacle(Ball& _ball) {
    if (m_maxAmountBall <= 0) {
        return;
    }
    --m_maxAmountBall;
    // A teleporter never sized has no edges to measure from: the ball comes out in the middle.
    const float halfWidth = m_Size.x * 0.5f;
    const float offset = _ball.GetTransform().GetPosition().x - GetTransform().GetPosition().x;
    const float c = halfWidth > 0.0f ? offset / halfWidth : 0.0f;
    if (const Teleporter* goal = m_TeleporterLinked.Get()) {
        _ball.TeleportMe(goal->GetTransform().GetPosition(), goal->m_Size, c);
    }
    HapticManager::Soft();
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->playBallTeleported();
    }
}
