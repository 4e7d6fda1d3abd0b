#include "game/control/CatchUp.h"

#include "engine/runtime/Engine.h"
#include "game/balls/BallManager.h"
#include "game/builder/LevelManager.h"
#include "game/control/GameManager.h"
#include "game/control/GeneralManager.h"
#include "game/control/PlayerController.h"

#include <algorithm>

void CatchUp::OnWake() {
    m_GeneralManager = GeneralManager::Instance();
    m_GameManager = GameManager::Instance();
    m_PlayerController = PlayerController::Instance();
    m_BallManager = BallManager::Instance();
    m_LevelManager = LevelManager::Instance();
    // A scene left in the middle of a catch-up (or paused) must not hand its pace on.
    engine::Engine::Get().GetTime().SetTimeScale(1.0f);
}

void CatchUp::OnDestroyed() {
    engine::Engine::Get().GetTime().SetTimeScale(1.0f);
}

float CatchUp::Target() const {
    const GeneralManager* states = m_GeneralManager.Get();
    const GameManager* game = m_GameManager.Get();
    const PlayerController* player = m_PlayerController.Get();
    const BallManager* balls = m_BallManager.Get();
    const LevelManager* level = m_LevelManager.Get();
    if (!states || !game || !player || !balls || !balls->m_Pool || !level ||
        states->m_GameState != GameStateList::playing || game->IsSettling() || player->m_CanMove ||
        player->IsPouring()) {
        return 1.0f;
    }
    // Each step of the physics costs about as much as the balls in use: the faster frames step
    // at most CatchUpMaxBalls balls' worth.
    const LevelData& data = level->m_levelData;
    const int inUse = std::max(1, balls->m_Pool->NbLockInstance());
    const float affordable = static_cast<float>(data.CatchUpMaxBalls) / static_cast<float>(inUse);
    return std::max(1.0f, std::min(data.CatchUpTimeScale, affordable));
}

void CatchUp::OnUpdate() {
    engine::Time& time = engine::Engine::Get().GetTime();
    const GeneralManager* states = m_GeneralManager.Get();
    // The pause holds the scale at 0 and gives back what it found.
    if (states && states->m_GameState == GameStateList::paused) {
        return;
    }
    const float target = Target();
    const float scale = time.GetTimeScale();
    if (scale == target) {
        return;
    }
    const float step = c_EasePerSecond * time.GetUnscaledDeltaTime();
    time.SetTimeScale(scale < target ? std::min(target, scale + step)
                                     : std::max(target, scale - step));
}
