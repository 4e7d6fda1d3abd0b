#include "game/obstacles/Coin.h"

#include "engine/core/GameObject.h"
#include "game/feedback/HapticManager.h"

void Coin::Grabbed() {
    if (m_Fx) {
        // At the scene root and, as a fresh copy, unturned.
        m_Fx.Instantiate().GetTransform().SetPosition(GetTransform().GetPosition());
    }
    HapticManager::ImpactLight();
    engine::Destroy(GetGameObject());
}
