#pragma once

#include "engine/core/Behaviour.h"

// Removes its object `delay` seconds after its first frame (0 or less: never by itself).
class DestroyMe : public engine::Behaviour {
public:
    float delay = 0.0f;

    // Destroys the object now.
    void destroyme();

protected:
    void OnFirstFrame() override;
};
