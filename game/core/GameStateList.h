#pragma once

// The states of the game-state machine. Other classes test for a game in progress as
// `m_GameState == GameStateList::playing`; every other value means no game in progress.
enum class GameStateList : int {
    playing = 0,
    lose = 1,
    win = 2,
    menu = 3,
    paused = 4, // while the engine is paused (GeneralManager), left for the state it was in
};
