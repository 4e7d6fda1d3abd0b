#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// A turning blade that bats the balls falling past it. The builder lays three across a gap and
// sizes each with Init; the template turns it at its tuned speed.
class SpinningBlades : public engine::Behaviour {
public:
    // The blade body that Init scales.
    engine::Handle<engine::GameObject> m_N1;

    // The blade m_Largeur long and m_Hauteur thick.
    void Init(float m_Largeur, float m_Hauteur);
};
