/*
 * Runs three one-second tweens on a wall segment at the same time and destroys its object through
 * a delayed call of the same length.
 */
#include "game/obstacles/BreakableWallPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float c_BurstDuration = 1.0f;

} // namespace

void BreakableWallPart::Explose(float m_Coef) {
    if (engine::Collider2D* collider = m_Collider.Get()) {
        collider->SetEnabled(false);
    }
    engine::Transform& transform = GetTransform();
    // Before scaling, the offset reaches up to 5 units to either side and 0 to 10 down: draws of 3
    // and -4 with a coefficient of 0.5 move the segment by (1.5, -2).
    const float r1 = engine::Random::Range(-5.0f, 5.0f);
    const float r2 = engine::Random::Range(-10.0f, 0.0f);
    engine::tween::Move(transform, transform.GetPosition() + engine::Vec3{r1, r2, 0.0f} * m_Coef,
                        c_BurstDuration)
        .SetEase(engine::Ease::Linear);
    const int k = engine::Random::Range(-360, 360);
    engine::tween::Rotate(transform, {0.0f, 0.0f, static_cast<float>(k)}, c_BurstDuration)
        .SetEase(engine::Ease::Linear);
    engine::tween::Scale(transform, 0.0f, c_BurstDuration).SetEase(engine::Ease::OutSine);
    engine::GameObject& object = GetGameObject();
    Invoke(c_BurstDuration, [&object] { engine::Destroy(object); });
}
