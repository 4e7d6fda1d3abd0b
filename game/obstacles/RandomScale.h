#pragma once

#include "engine/core/Behaviour.h"

// Decoration: on its first frame, moves its object by a random (a, 0, b), a in [-4, 4] and b in
// [-2, 2], and gives it a random scale: x in [0.5, 3], y in [0.25, 1.5], z in [1, 4].
class RandomScale : public engine::Behaviour {
protected:
    void OnFirstFrame() override;
};
