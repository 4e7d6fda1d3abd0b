#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BallManager;
class GameManager;
class GeneralManager;
class LevelManager;
class PlayerController;

// Keeps the player from waiting: while there is nothing to do — control is off and no pour is
// going on, so only the stragglers of a pour fall, a step waits for its timeout or the next
// bucket slides into place — game time runs faster, up to the level data's CatchUpTimeScale,
// easing in and out. A faster frame steps the physics more often, so that with many balls in use
// it runs only as fast as CatchUpMaxBalls balls' worth of physics a frame allows. Never while the
// level settles, the game is paused or over.
// The scene's game time starts and ends at the normal pace.
class CatchUp : public engine::Behaviour {
public:
    // How fast the time scale moves toward its target, in scale units per real second.
    static constexpr float c_EasePerSecond = 6.0f;

    // The time scale the player's situation asks for now: 1 while there is something to do, else
    // CatchUpTimeScale or what the balls in use allow, whichever is lower (never below 1).
    float Target() const;

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Handle<GeneralManager> m_GeneralManager;
    engine::Handle<GameManager> m_GameManager;
    engine::Handle<PlayerController> m_PlayerController;
    engine::Handle<BallManager> m_BallManager;
    engine::Handle<LevelManager> m_LevelManager;
};
