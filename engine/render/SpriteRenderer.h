#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite centred on the object, stretched to a size in world units (before the object's
// scale) and tinted. A new sprite renderer shows the "white" sprite, 1 × 1.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();

    const Sprite& GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite& sprite) { m_Sprite = sprite; }
    Vec2 GetSize() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }

    void Submit(DrawList& list) override;

private:
    Sprite m_Sprite;
    Vec2 m_Size{1.0f, 1.0f};
};

} // namespace engine
