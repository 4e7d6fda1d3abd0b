#pragma once

#include "engine/core/Behaviour.h"

// The Escape key of a desktop player: it closes the screen on top — the debug panel, the
// settings popup of a level, the settings screen of the menu — one a press.
class EscapeKey : public engine::Behaviour {
protected:
    void OnUpdate() override;
};
