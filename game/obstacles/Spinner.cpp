#include "game/obstacles/Spinner.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

void Spinner::OnFirstFrame() {
    // The builder places the copy after making it, so the side is known only now.
    const bool turned = m_Mirrored && GetTransform().GetPosition().x > 0.0f;
    if (engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetAngularVelocity(turned ? -m_Speed : m_Speed);
    }
}
