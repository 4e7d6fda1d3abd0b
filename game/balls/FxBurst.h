#pragma once

#include "engine/core/Behaviour.h"

// Plays an effect once: every renderer below its object grows to `m_EndScale` times its
// scale and fades out over `m_Duration` seconds, then the object is destroyed.
class FxBurst : public engine::Behaviour {
public:
    float m_Duration = 0.4f;
    float m_EndScale = 2.0f;

protected:
    void OnFirstFrame() override;
};
