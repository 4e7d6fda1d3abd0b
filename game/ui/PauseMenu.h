#pragma once

#include "engine/core/Behaviour.h"

// Makes the level's settings popup its pause menu. While the popup is open during a game
// (opened by the gear or by Escape) the level stands still: game time stops (a time scale of
// 0), and with it physics, the level's tweens, timed sequences, delayed calls and clocks, while
// the UI keeps answering on real time. Opening it lets go of what the finger held, as lifting
// it would; closing it goes on from where the game stopped. The engine's own pause may come
// and go meanwhile: the game stays paused until the popup closes.
class PauseMenu : public engine::Behaviour {
protected:
    // Follows the popup's show and hide (the gear's settings button made it when it woke).
    void OnFirstFrame() override;
    // A scene load while paused gives the next scene its time back.
    void OnDestroyed() override;

private:
    void Pause();
    void Resume();

    float m_TimeScaleBeforePause = 1.0f;
    bool m_Pausing = false;
};
