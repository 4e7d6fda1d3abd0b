#pragma once

#include "engine/core/Behaviour.h"

class Obstacle;

// Sits on the object of an obstacle's trigger when that trigger is not on the obstacle's own
// object (the teleporter's, on the body its size scales), and hands every collider that enters
// it to the obstacle's trigger rule.
class ObstacleTrigger : public engine::Behaviour {
public:
    // The obstacle served, set by the template.
    engine::Handle<Obstacle> m_Obstacle;

protected:
    void OnWake() override;
    void OnTriggerEntered2D(engine::Collider2D& other) override;
};
