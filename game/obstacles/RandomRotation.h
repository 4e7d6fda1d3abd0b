#pragma once

#include "engine/core/Behaviour.h"

// Decoration: on its first frame, turns its object to a random whole angle about z in
// [-180, 180) degrees.
class RandomRotation : public engine::Behaviour {
protected:
    void OnFirstFrame() override;
};
