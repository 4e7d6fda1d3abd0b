/*
 * Serves the star total from memory after one range-checked read; each new total goes to both
 * memory and the store.
 */
#include "game/core/StarManager.h"

#include "game/core/SavedCounter.h"
#include "game/core/StoreKeys.h"

int StarManager::CumulatedStars() {
    if (m_CumulatedStars == -1) {
        m_CumulatedStars = SavedCounter::Read(StoreKeys::c_CumulatedStars);
    }
    return m_CumulatedStars;
}

void StarManager::CumulatedStars(int value) {
    m_CumulatedStars = value;
    engine::Engine::Get().GetStore().SetInt(StoreKeys::c_CumulatedStars, value);
}
