/*
 * Follows the target through a handle, so an empty one leaves the position unchanged.
 */
#include "game/feedback/CameraMove.h"

#include "engine/core/GameObject.h"

void CameraMove::OnUpdate() {
    if (const engine::GameObject* target = m_Character.Get()) {
        GetTransform().SetPosition({target->GetTransform().GetPosition().x, 0.0f, 0.0f});
    }
}
