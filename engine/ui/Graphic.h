#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {

class DrawList;

// Base of the UI's visible parts (Image, UIText): a colour, whether the pointer can hit it,
// and the triangles its canvas asks for each frame. A graphic fills its object's rect.
//
// GetColor/SetColor make graphics tweenable with tween::Color and tween::Fade. A raycast
// target is hit by the pointer over its rect (scaled and rotated as drawn); the hit goes to
// the nearest Button or Toggle on its object or above it, and blocks the pointer from the
// level (see UIInput). A disabled graphic is neither drawn nor hit.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { SetDrawn(m_Color, color); }
    bool IsRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

protected:
    explicit Graphic(bool raycastTarget)
        : m_RaycastTarget(raycastTarget) {}

    // Adds the graphic's triangles to `list` in Screen space but in canvas units, over `rect`
    // (the object's layout rect) as if nothing were scaled or rotated: the canvas then maps
    // them to where the object shows. `tint` multiplies the colour (group alpha, press
    // feedback).
    virtual void Draw(DrawList& list, const UIRect& rect, Color tint) const = 0;

private:
    friend class Canvas;

    Color m_Color;
    bool m_RaycastTarget;
};

} // namespace engine
