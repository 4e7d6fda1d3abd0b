#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/SingletonLookup.h"

#include <mutex>
#include <vector>

class LevelStep;

// The steps of the level in play and the one being played, which the camera follows. The game
// controller implements it (through PlayReport); feedback reads it and never reaches the
// controller itself.
class StepProgress : public engine::Behaviour {
public:
    // The loaded scene's controller, or null in a scene that plays no level.
    static StepProgress* Instance() {
        return FindSceneSingleton<StepProgress>(
            _instance, _lock, "Il y a plusieurs managers du meme type sur la scène : ");
    }

    // Raised when a step begins, after OnFeverOff.
    engine::Event<> OnNextStep;

    // The step being played: -1 while the first balls fill bucket 0, then 0, 1, ...
    virtual int GetCurrentStep() const = 0;
    // The steps, in step order, as the level builder registered them.
    virtual const std::vector<engine::Handle<LevelStep>>& GetLevelStepList() const = 0;
    virtual const engine::Handle<LevelStep>& GetCurrentLevelStep() const = 0;

private:
    static inline engine::Handle<StepProgress> _instance;
    static inline std::recursive_mutex _lock;
};
