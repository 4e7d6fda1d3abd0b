#include "game/control/GeneralManager.h"

#include "engine/core/Log.h"
#include "game/control/GameManager.h"
#include "game/core/AnalyticsManagerPerso.h"
#include "game/core/NbrDePartie.h"
#include "game/core/Progression.h"
#include "services/Services.h"

void GeneralManager::OnWake() {
    engine::Log::Debug("[OrreryHub] Game launch with Cohort : " +
                       services::Services::Publisher().GetCohort());
    engine::Engine& engine = engine::Engine::Get();
    engine.pauseChanged.Add(*this, [this](bool paused) { FollowEnginePause(paused); });
    // A scene loaded while the engine is paused starts paused too.
    if (engine.IsPaused()) {
        FollowEnginePause(true);
    }
}

// Every object of the scene has woken by now, so every listener hears this first menu entry.
void GeneralManager::OnFirstFrame() {
    m_GameState = GameStateList::menu;
    OnEnterMenu.Raise();
}

void GeneralManager::StartGame() {
    AnalyticsManagerPerso::startGame(Progression::Level());
    NbrDePartie::Add();
    m_GameState = GameStateList::playing;
    OnGameStart.Raise();
}

void GeneralManager::GameLose() {
    m_GameState = GameStateList::lose;
    OnGameLose.Raise();
    AnalyticsManagerPerso::gameOver(Progression::Level(), GameManager::Coin);
}

// Listeners and analytics still see the level just won; the saved level rises after them.
void GeneralManager::GameWin() {
    m_GameState = GameStateList::win;
    OnGameWin.Raise();
    AnalyticsManagerPerso::levelPassed(Progression::Level(), GameManager::Score);
    Progression::LevelUp();
    // The world view moves on with the level.
    Progression::AdvanceInWorld();
}

void GeneralManager::FollowEnginePause(bool paused) {
    m_EnginePaused = paused;
    if (paused) {
        EnterPause();
    } else {
        LeavePause();
    }
}

bool GeneralManager::PauseGame() {
    if (m_MenuPaused || m_GameState != GameStateList::playing) {
        return false;
    }
    m_MenuPaused = true;
    EnterPause();
    return true;
}

void GeneralManager::ResumeGame() {
    if (!m_MenuPaused) {
        return;
    }
    m_MenuPaused = false;
    LeavePause();
}

// Paused twice over (the engine, the menu), it still remembers the state from before the first.
void GeneralManager::EnterPause() {
    if (m_GameState != GameStateList::paused) {
        m_StateBeforePause = m_GameState;
        m_GameState = GameStateList::paused;
    }
}

void GeneralManager::LeavePause() {
    if (!m_EnginePaused && !m_MenuPaused && m_GameState == GameStateList::paused) {
        m_GameState = m_StateBeforePause;
    }
}

void GeneralManager::LevelUp() {
    Progression::LevelUp();
}
