#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/core/SingletonLookup.h"

#include <mutex>
#include <optional>

// Where a final slot sends the coin a ball earned: the HUD implements it (AnimGrabCoinView),
// the slot runs the flight and never reaches the HUD itself.
class CoinFlight : public engine::Behaviour {
public:
    // The loaded scene's flying-icon view, or null in a scene without one.
    static CoinFlight* Instance() {
        return FindSceneSingleton<CoinFlight>(
            _instance, _lock, "Il y a plusieurs managers du meme type sur la scène : ");
    }

    // A timed sequence (to be started by the caller) that flies `_Sprite` from the world point
    // `_From` to the coin counter; none when there is no counter to fly to.
    virtual std::optional<engine::Routine> FlyToCoinCounter(engine::Sprite _Sprite,
                                                            engine::Vec3 _From) = 0;

private:
    static inline engine::Handle<CoinFlight> _instance;
    static inline std::recursive_mutex _lock;
};
