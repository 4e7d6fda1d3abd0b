#pragma once

#include "engine/core/Behaviour.h"

// The Escape key of a desktop player: it closes the screen on top — the debug panel, the
// settings popup of a level, the settings screen of the menu — one a press; with nothing open
// in a game, it opens the level's settings popup, which pauses the game (PauseMenu).
class EscapeKey : public engine::Behaviour {
protected:
    void OnUpdate() override;
};
