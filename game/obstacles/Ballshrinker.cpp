/*
 * Shrinks balls that enter a trigger band, if the quality settings allow it. OnWake switches the
 * collider off, OnFirstFrame then sets collider and art to the same state, and OnTriggerEntered2D
 * rescales objects tagged as balls.
 */
#include "game/obstacles/Ballshrinker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/level/QualityController.h"

namespace {

constexpr float c_ShrunkScale = 0.75f;

} // namespace

void Ballshrinker::OnWake() {
    m_Collider = GetComponent<engine::Collider2D>();
    // Off until the first frame settles it, so that no ball is shrunk before the tier is read.
    if (engine::Collider2D* collider = m_Collider.Get()) {
        collider->SetEnabled(false);
    }
}

void Ballshrinker::OnFirstFrame() {
    const QualityController* quality = QualityController::Instance();
    // Without a QualityController the band counts as inactive, so its art is hidden too.
    const bool active = quality && quality->QualityConfig().IsBallShrinkerActive;
    if (engine::Collider2D* collider = m_Collider.Get()) {
        collider->SetEnabled(active);
    }
    if (engine::GameObject* art = m_Art.Get()) {
        art->SetActive(active);
    }
}

void Ballshrinker::OnTriggerEntered2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("Ball")) {
        object.GetTransform().SetLocalScale(c_ShrunkScale);
    }
}
