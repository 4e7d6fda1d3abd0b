/*
 * Reads the star total on first use, holds changes in memory, and writes them once the level has
 * ended, at that moment or at a later pause or destruction.
 */
#include "game/core/StarManager.h"

#include "engine/runtime/Engine.h"
#include "game/core/SavedCounter.h"
#include "game/core/StoreKeys.h"

void StarManager::OnWake() {
    engine::Engine::Get().pauseChanged.Add(*this, [this](bool paused) {
        if (paused) {
            Save();
        }
    });
}

int StarManager::CumulatedStars() {
    if (m_CumulatedStars == -1) {
        m_CumulatedStars = SavedCounter::Read(StoreKeys::c_CumulatedStars);
    }
    return m_CumulatedStars;
}

void StarManager::CumulatedStars(int value) {
    // The flag stays set when the same total is given twice, until Save clears it.
    m_Unsaved = m_Unsaved || value != m_CumulatedStars;
    m_CumulatedStars = value;
}

void StarManager::EndLevel() {
    m_LevelEnded = true;
    Save();
}

void StarManager::Save() {
    if (m_Unsaved && m_LevelEnded) {
        m_Unsaved = false;
        engine::Engine::Get().GetStore().SetInt(StoreKeys::c_CumulatedStars, m_CumulatedStars);
    }
}
