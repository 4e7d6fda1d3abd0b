/*
 * Stretches the blade's body node, if set, and leaves its depth at 1.
 */
#include "game/obstacles/SpinningBlades.h"

#include "engine/core/GameObject.h"

void SpinningBlades::Init(float m_Largeur, float m_Hauteur) {
    if (engine::GameObject* body = m_N1.Get()) {
        body->GetTransform().SetLocalScale({m_Largeur, m_Hauteur, 1.0f});
    }
}
