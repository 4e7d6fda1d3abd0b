/*
 * Moves a transform's scale briefly away and back, taking the scale found at the call as the one
 * to return to.
 */
#include "game/ui/ScreenAnimations.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace ScreenAnimations {

void Pop(engine::Transform& transform) {
    // Completed rather than just stopped: otherwise a second pop would take a half-way scale as
    // its resting one.
    engine::tween::Kill(transform, true);
    const engine::Vec3 scale = transform.GetLocalScale();
    transform.SetLocalScale(1.25f);
    engine::tween::Scale(transform, scale, 0.2f).SetEase(engine::Ease::Linear);
}

void Pulse(engine::Transform& transform) {
    engine::tween::Scale(transform, transform.GetLocalScale() * 1.5f, 0.1f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo);
}

} // namespace ScreenAnimations
