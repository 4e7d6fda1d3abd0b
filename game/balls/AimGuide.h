#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

// The aiming guide of a pouring bucket: a bold line from the spout straight down to where the
// stream lands on the next line of obstacles below it, ended by a mark there. Its object
// hangs from the spout and points down once the bucket has tipped; the line and the mark are
// laid out again every frame, as the bucket moves.
class AimGuide : public engine::Behaviour {
public:
    // Width of the line, size of the mark, in world units.
    static constexpr float c_Thickness = 0.28f;
    static constexpr float c_MarkSize = 1.1f;
    // Opacity of the line and the mark while shown.
    static constexpr float c_Opacity = 0.85f;
    // Length with no obstacle line below (the last step).
    static constexpr float c_FallbackLength = 14.0f;

    engine::Handle<engine::SpriteRenderer> m_Line;
    engine::Handle<engine::SpriteRenderer> m_Mark;

    // World units from the spout at height `_SpoutY` down to the top of the next obstacle line
    // below it, or c_FallbackLength without one.
    static float LengthBelow(float _SpoutY);

protected:
    void OnLateUpdate() override;
};
