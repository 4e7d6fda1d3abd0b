#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/SingletonLookup.h"
#include "game/level/PatternLine.h"

#include <mutex>
#include <vector>

class FinalBallBucket;

// What the balls and the aiming guide read of the level that was built: where the screen ends,
// the final bucket and the obstacle lines. The level builder implements it (LevelManager); the
// balls read it and never reach the builder itself.
class LevelLayout : public engine::Behaviour {
public:
    // The loaded scene's level builder, or null in a scene that builds no level.
    static LevelLayout* Instance() {
        return FindSceneSingleton<LevelLayout>(
            _instance, _lock, "Il y a plusieurs managers du meme type sur la scène : ");
    }

    // World x of the right screen edge on the plane z = 0; 0 until measured.
    virtual float HalfScreenWidth() const = 0;
    // The final bucket of the level; null before the build.
    virtual ::FinalBallBucket* FinalBallBucket() const = 0;
    // The obstacle lines of the last build, in build order.
    virtual const std::vector<PatternLine>& PatternLines() const = 0;

private:
    static inline engine::Handle<LevelLayout> _instance;
    static inline std::recursive_mutex _lock;
};
