/*
 * Gives obstacles their shared set-up and turns trigger entries by balls into calls of the virtual
 * ActivateObstacle, which derived obstacles override.
 */
#include "game/obstacles/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/Ball.h"
#include "game/balls/FxBurst.h"

void Obstacle::Init(float _width, float _height, const LevelData* _leveData) {
    m_size = {_width, _height};
    if (engine::GameObject* body = m_objectCollider.Get()) {
        body->GetTransform().SetLocalScale({_width, _height, 1.0f});
    }
    if (engine::BoxCollider2D* trigger = m_Collider.Get()) {
        // A gate 4 wide with a wall thickness of 0.5 gets a trigger 3.5 wide.
        trigger->SetSize({_width - m_LargeurPatternWall, _height});
    }
    m_currentLevelData = _leveData;
    if (engine::SpriteRenderer* background = m_spriteBackground.Get()) {
        // Drawn only with a background; without one m_indexColor keeps its earlier value, -1 at
        // first.
        m_indexColor = engine::Random::Range(0.0f, 1.0f);
        background->SetColor(m_color.Evaluate(m_indexColor));
    }
}

void Obstacle::ActivateObstacle([[maybe_unused]] Ball& _ball) {}

void Obstacle::AnimateObstacle(engine::Vec3 position) {
    if (m_fxObject) {
        engine::GameObject& fx = FxBurst::Spawn(m_fxObject);
        fx.GetTransform().SetPosition(position);
    }
}

void Obstacle::OnTriggerEntered2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Ball")) {
        return;
    }
    // The tag alone is not enough: a tagged object without a Ball is ignored.
    if (Ball* ball = object.GetComponent<Ball>()) {
        ActivateObstacle(*ball);
    }
}
