#include "game/core/StarManager.h"

#include "game/core/StoreKeys.h"

int StarManager::CumulatedStars() {
    if (m_CumulatedStars == -1) {
        m_CumulatedStars = engine::Engine::Get().GetStore().GetInt(StoreKeys::c_CumulatedStars, 0);
    }
    return m_CumulatedStars;
}

void StarManager::CumulatedStars(int value) {
    m_CumulatedStars = value;
    engine::Engine::Get().GetStore().SetInt(StoreKeys::c_CumulatedStars, value);
}
