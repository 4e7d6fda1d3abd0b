#include "engine/render/TextLayout.h"

#include "engine/render/Material.h"

namespace engine {

void TextLayout::AppendTo(DrawList& list, DrawSpace space, const PlaneFrame& frame,
                          Color color) const {
    for (const TextQuad& quad : quads) {
        const Vec3 corners[4] = {frame(quad.min), frame({quad.max.x, quad.min.y}), frame(quad.max),
                                 frame({quad.min.x, quad.max.y})};
        const Vec2 uvs[4] = {
            quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, quad.uvMax, {quad.uvMin.x, quad.uvMax.y}};
        const Color drawn = quad.sprite ? Modulate(quad.color, {1.0f, 1.0f, 1.0f, color.a}) : color;
        list.AddQuad(space, quad.texture, corners, uvs, drawn);
    }
}

} // namespace engine
