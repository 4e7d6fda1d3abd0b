#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

// A band that makes every ball passing through it smaller: it sets the ball's scale to 0.75
// (absolute, so two bands shrink no more than one). It works only on device tiers that turn
// shrinkers on; elsewhere its collider stays off for the level.
class Ballshrinker : public engine::Behaviour {
public:
    // The band's trigger, found on the same object when it wakes.
    engine::Handle<engine::Collider2D> m_Collider;
    // The band's art (editor): shown only while the band works, from its first frame on.
    engine::Handle<engine::GameObject> m_Art;

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnTriggerEntered2D(engine::Collider2D& other) override;
};
