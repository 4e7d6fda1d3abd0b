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
    m_Half = m_Size * 0.5f;
    m_Uvs = {m_Sprite.uvMin, Vec2{m_Sprite.uvMax.x, m_Sprite.uvMin.y}, m_Sprite.uvMax,
             Vec2{m_Sprite.uvMin.x, m_Sprite.uvMax.y}};
}

void SpriteRenderer::Submit(DrawList& list) {
    const PlaneFrame frame = GetWorldFrame();
    const Color color = GetDrawColor();
    // frame({±x, ±y}) for the four corners, with the two products shared: x · (-h) is -(x · h)
    // and o + -a is o - a, so every corner comes out as frame() would place it, to the bit.
    const Vec3 across = frame.xAxis * m_Half.x;
    const Vec3 up = frame.yAxis * m_Half.y;
    const Vec3 left = frame.origin - across;
    const Vec3 right = frame.origin + across;
    DrawVertex* out = list.AppendQuads(DrawSpace::World, m_Sprite.texture, 1).data();
    out[0] = {left - up, m_Uvs[0], color};
    out[1] = {right - up, m_Uvs[1], color};
    out[2] = {right + up, m_Uvs[2], color};
    out[3] = {left + up, m_Uvs[3], color};
}

} // namespace engine
