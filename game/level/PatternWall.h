#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// A straight wall of any length, thickness and direction between two points, made from the
// pattern-wall template: a body one unit long along the wall's local up axis, and a round cap
// at each end. The level builder makes every wall of a wall pattern with it; oscillating gates
// make their two side walls with it.
class PatternWall : public engine::Behaviour {
public:
    // Cap at the start point (the wall's origin).
    engine::Handle<engine::GameObject> m_N1;
    // The body: one unit long from the wall's origin along its local up axis.
    engine::Handle<engine::GameObject> m_NCorps;
    // Cap at the end point.
    engine::Handle<engine::GameObject> m_N3;

    // Places the wall at `_Start` (world), turns its local up axis towards `_End` and stretches
    // it to reach there, `_Thickness` thick, caps included.
    void Init(engine::Vec3 _Start, engine::Vec3 _End, float _Thickness);

    // As Init left it, in world units.
    engine::Vec3 Start() const;
    engine::Vec3 End() const;
    float Thickness() const { return m_Thickness; }

private:
    float m_Thickness = 0.0f;
};
