#pragma once

#include "engine/core/Behaviour.h"

// The boot scene's only behaviour: keeps itself for the whole run, keeps the display awake,
// and hands over to the game scene.
class Launcher : public engine::Behaviour {
protected:
    void OnWake() override;
};
