/*
 * Scatters a decoration object around its placed position and varies its proportions.
 */
#include "game/obstacles/RandomScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void RandomScale::OnFirstFrame() {
    engine::Transform& transform = GetTransform();
    const float a = engine::Random::Range(-4.0f, 4.0f);
    const float b = engine::Random::Range(-2.0f, 2.0f);
    // Adds to the position the object already has, whereas the scale below replaces the old one.
    transform.SetPosition(transform.GetPosition() + engine::Vec3{a, 0.0f, b});
    const float sx = engine::Random::Range(0.5f, 3.0f);
    const float sy = engine::Random::Range(0.25f, 1.5f);
    const float sz = engine::Random::Range(1.0f, 4.0f);
    transform.SetLocalScale({sx, sy, sz});
}
