#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <array>

namespace engine {

// A sprite centred on the object, stretched to a size in world units (before the object's
// scale) and tinted. A new sprite renderer shows the "white" sprite, 1 × 1. Its quad is worked
// out in local space when the sprite or the size is set; a frame only places it.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();

    const Sprite& GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite& sprite);
    Vec2 GetSize() const { return m_Size; }
    void SetSize(Vec2 size);

    void Submit(DrawList& list) override;

private:
    void Rebuild();

    Sprite m_Sprite;
    Vec2 m_Size{1.0f, 1.0f};
    // Half the size: the quad's corners are (±x, ±y).
    Vec2 m_Half{0.5f, 0.5f};
    // The quad's texture coordinates, counter-clockwise from the bottom left.
    std::array<Vec2, 4> m_Uvs;
};

} // namespace engine
