/*
 * Gives an object a random whole-degree turn about z, replacing its earlier rotation.
 */
#include "game/obstacles/RandomRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void RandomRotation::OnFirstFrame() {
    const int k = engine::Random::Range(-180, 180);
    GetTransform().SetEulerAngles({0.0f, 0.0f, static_cast<float>(k)});
}
