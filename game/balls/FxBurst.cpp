#include "game/balls/FxBurst.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

void FxBurst::OnFirstFrame() {
    for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>()) {
        engine::Transform& transform = renderer->GetTransform();
        engine::tween::Scale(transform, transform.GetLocalScale() * m_EndScale, m_Duration)
            .SetEase(engine::Ease::OutSine);
        engine::tween::Fade(*renderer, 0.0f, m_Duration).SetEase(engine::Ease::InSine);
    }
    engine::GameObject& object = GetGameObject();
    Invoke(m_Duration, [&object] { engine::Destroy(object); });
}
