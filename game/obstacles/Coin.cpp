#include "game/obstacles/Coin.h"

#include "engine/core/GameObject.h"
#include "game/balls/FxBurst.h"
#include "game/feedback/HapticManager.h"

void Coin::Grabbed() {
    if (m_Fx) {
        // Unturned and unscaled, whatever the coin's own pose.
        FxBurst::Spawn(m_Fx).GetTransform().SetPosition(GetTransform().GetPosition());
    }
    HapticManager::ImpactLight();
    engine::Destroy(GetGameObject());
}
