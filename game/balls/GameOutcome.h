#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/core/SingletonLookup.h"

#include <mutex>

// The won game, as the final bucket hears of it to play its effect. The game-state machine
// implements it (GeneralManager); the bucket listens here and never reaches the controller.
class GameOutcome : public engine::Behaviour {
public:
    // The loaded scene's game-state machine, or null in a scene without one.
    static GameOutcome* Instance() {
        return FindSceneSingleton<GameOutcome>(
            _instance, _lock, "Il y a plusieurs managers du meme type sur la scène : ");
    }

    // Raised when a game is won, before the saved level rises.
    engine::Event<> OnGameWin;

private:
    static inline engine::Handle<GameOutcome> _instance;
    static inline std::recursive_mutex _lock;
};
