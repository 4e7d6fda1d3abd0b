#pragma once

#include "engine/core/Behaviour.h"

// Turns the kinematic Rigidbody2D of its object at m_Speed degrees per second (positive:
// counter-clockwise), so that what it carries bats the balls it meets. With m_Mirrored, an
// object right of x = 0 when its first frame comes turns the other way.
class Spinner : public engine::Behaviour {
public:
    float m_Speed = 90.0f;
    bool m_Mirrored = false;

protected:
    void OnFirstFrame() override;
};
