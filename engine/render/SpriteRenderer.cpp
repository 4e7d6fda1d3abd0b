#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteLibrary.h"

namespace engine {

SpriteRenderer::SpriteRenderer()
    : m_Sprite(SpriteLibrary::Get("white")) {
    Rebuild();
}

void SpriteRenderer::SetSprite(const Sprite& sprite) {
    m_Sprite = sprite;
    Rebuild();
}

void SpriteRenderer::SetSize(Vec2 size) {
    m_Size = size;
    Rebuild();
}

void SpriteRenderer::Rebuild() {
    const Vec2 h = m_Size * 0.5f;
    m_Corners = {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}};
    m_Uvs = {m_Sprite.uvMin, Vec2{m_Sprite.uvMax.x, m_Sprite.uvMin.y}, m_Sprite.uvMax,
             Vec2{m_Sprite.uvMin.x, m_Sprite.uvMax.y}};
}

void SpriteRenderer::Submit(DrawList& list) {
    const PlaneFrame frame = GetWorldFrame();
    const Color color = GetDrawColor();
    const std::span<DrawVertex> out = list.AppendQuads(DrawSpace::World, m_Sprite.texture, 1);
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = {frame(m_Corners[i]), m_Uvs[i], color};
    }
}

} // namespace engine
