#pragma once

#include "engine/core/Event.h"
#include "game/balls/GameOutcome.h"
#include "game/core/GameStateList.h"
#include "game/core/SingletonMB.h"

// The game-state machine: menu, playing, won or lost, with a channel for entering each.
// It makes no checks of its own: each operation sets its state whatever the current one is.
// While the game is paused, by the engine or by the pause menu, the state is `paused`, silently
// (no channel, nothing counted or reported); once both pauses are over it goes back to the state
// it left, unless an operation set another meanwhile.
class GeneralManager : public SingletonMB<GeneralManager, GameOutcome> {
public:
    GameStateList m_GameState = GameStateList::menu;
    engine::Event<> OnEnterMenu;
    engine::Event<> OnGameStart;
    engine::Event<> OnGameLose;
    // OnGameWin (GameOutcome) is raised when a game is won.

    // From the main menu's play button.
    void StartGame();
    // From the game controller, while a game is in progress.
    void GameLose();
    void GameWin();
    // For an editor-made control; no game flow calls it.
    void LevelUp();

    // The pause menu's pause (PauseMenu). Only a game in progress pauses: answers whether this
    // call paused it. ResumeGame ends that pause; the state stays `paused` while the engine's
    // pause lasts.
    bool PauseGame();
    void ResumeGame();

protected:
    void OnWake() override;
    void OnFirstFrame() override;

private:
    void FollowEnginePause(bool paused);
    void EnterPause();
    void LeavePause();

    GameStateList m_StateBeforePause = GameStateList::menu;
    bool m_EnginePaused = false;
    bool m_MenuPaused = false;
};
