#pragma once

#include "engine/core/Behaviour.h"

// Developer aid: the L key restarts the game from the boot scene; ClearData wipes the store.
class DebugFunction : public engine::Behaviour {
public:
    // Deletes every key of the settings store, the publisher services' own keys included.
    // Managers that cached a value see the change at the next scene load.
    void ClearData();

protected:
    void OnUpdate() override;
};
