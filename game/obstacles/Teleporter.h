#pragma once

#include "game/obstacles/Obstacle.h"

class SoundManager;

// One end of a linked pair: a ball that enters is sent to the partner, at the same place
// relative to the centre (in half-widths), for as many entries as its allowance. A ball
// teleports once per life, so one that comes out inside the partner's trigger uses an entry
// of the partner without being sent back.
class Teleporter : public Obstacle {
public:
    engine::Handle<SoundManager> m_SoundManager;
    engine::Handle<Teleporter> m_TeleporterLinked;
    // Body, scaled to the size by Init.
    engine::Handle<engine::GameObject> m_N1;
    // The teleporter's own size (the base's Size stays (1, 1): Obstacle::Init is not run).
    engine::Vec2 m_Size;
    // Ball entries left.
    int m_maxAmountBall = 100;

    using Obstacle::Init;
    // Sizes the body and the background (drawn 0.8 narrower and 0.3 lower than the size) and
    // links the partner.
    void Init(engine::Vec2 _Size, Teleporter& _OtherTeleporter);
    // Every entry while the allowance lasts: one entry used, the ball sent to the partner,
    // haptic and sound.
    void ActivateObstacle(Ball& _ball) override;

protected:
    void OnWake() override;
};
