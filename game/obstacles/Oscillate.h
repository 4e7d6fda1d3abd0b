#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

// Makes a gate slide left and right across the level, turning around at +-m_posXMax (never
// past it), with two thin walls along its sides that travel with it. It sits on every gate
// template, disabled: a gate slides only once the level builder calls Init (on an oscillating
// line), and stops for good when a ball passes through it (Oscilliated(false)).
class Oscillate : public engine::Behaviour {
public:
    // The template of the two side walls.
    engine::Template m_patternWall;
    // World units per second.
    float m_speed = 1.0f;
    // Direction of travel: +1 towards +x, -1 towards -x.
    float m_way = 1.0f;
    // Half range: the gate turns around at x = +-m_posXMax.
    float m_posXMax = 0.0f;

    // Whether the gate slides (the component is enabled).
    bool Oscilliated() const { return IsEnabled(); }
    void Oscilliated(bool value) { SetEnabled(value); }

    // Starts the motion with a random direction (even odds) and gives the gate its side walls,
    // 0.2 longer than the gate at each end; a gate without an obstacle slides without walls
    // and the log says "No obstacle for oscilllation in " and its name.
    void Init(float _HalfRange, float _Speed);
    // One side wall from the gate's position plus `_Start` to its position plus `_End`, a
    // child of the gate, 0.5 thick.
    void InstantiateBorder(engine::Vec3 _Start, engine::Vec3 _End);

protected:
    void OnWake() override;
    void OnUpdate() override;
};
