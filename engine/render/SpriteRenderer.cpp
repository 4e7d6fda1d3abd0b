#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteLibrary.h"

namespace engine {

SpriteRenderer::SpriteRenderer()
    : m_Sprite(SpriteLibrary::Get("white")) {}

void SpriteRenderer::Submit(DrawList& list) {
    const PlaneFrame frame = GetWorldFrame();
    const Vec2 h = m_Size * 0.5f;
    const Vec3 corners[4] = {frame({-h.x, -h.y}), frame({h.x, -h.y}), frame({h.x, h.y}),
                             frame({-h.x, h.y})};
    const Vec2 uvs[4] = {m_Sprite.uvMin,
                         {m_Sprite.uvMax.x, m_Sprite.uvMin.y},
                         m_Sprite.uvMax,
                         {m_Sprite.uvMin.x, m_Sprite.uvMax.y}};
    list.AddQuad(DrawSpace::World, m_Sprite.texture, corners, uvs, GetDrawColor());
}

} // namespace engine
