#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// A decaying noise shake of one node of the camera rig. The strength follows the time left:
// full (1 unit each way) while more than a second remains, fading to rest over the last one.
class ShakeCam : public engine::Behaviour {
public:
    // The node shaken; its local position is overwritten every frame. Set by the scene.
    engine::Handle<engine::GameObject> N_Shake;
    // Process-wide: seconds of shake left; 0 is no shake.
    static inline float coefShake = 0.0f;

    static void shakeIt(float coef) { coefShake = coef; }
    // A half-second shake.
    static void gameOver() { coefShake = 0.5f; }
    // Smooth 2D noise in [0, 1], the same for the same point.
    static float Noise(float x, float y);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};
