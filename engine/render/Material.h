#pragma once

#include "engine/core/Math.h"

namespace engine {

// A look shared by renderers, held through std::shared_ptr<Material>: a colour. Every
// renderer that uses the material shows a change from the next frame on (a theme recolours
// all the decor at once). Each renderer multiplies it with its own tint.
class Material {
public:
    Material() = default;
    explicit Material(Color color)
        : m_Color(color) {}

    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

private:
    Color m_Color;
};

// Component-wise product: how tints, material colours and texels combine.
inline constexpr Color Modulate(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace engine
