#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

// One segment of a breakable wall. Its pivot is its left end, its local x axis runs along it
// and its x scale is its length; the wall moves, turns and stretches it.
class BreakableWallPart : public engine::Behaviour {
public:
    engine::Handle<engine::Collider2D> m_Collider;
    // End caps, hidden at the wall's two ends.
    engine::Handle<engine::GameObject> m_BorderLeft;
    engine::Handle<engine::GameObject> m_BorderRight;

    // The burst: collider off at once, then over 1 s the segment flies by a random offset
    // times `m_Coef`, turns, shrinks to nothing, and is destroyed.
    void Explose(float m_Coef);
};
