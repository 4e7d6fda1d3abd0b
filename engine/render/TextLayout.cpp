/*
 * Writes a finished layout into a draw list as quads, four vertices each, placed by the given
 * frame. Quads keep their order, so later ones are added after earlier ones even when that splits
 * a texture into several runs.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Material.h"

namespace engine {

void TextLayout::AppendTo(DrawList& list, DrawSpace space, const PlaneFrame& frame,
                          Color color) const {
    // Runs of quads on one texture go in with one call each: the glyphs of a line mostly share
    // the font's atlas.
    constexpr std::size_t c_MaxRun = DrawList::c_MaxBatchVertices / 4;
    // White with the text's alpha: an inline sprite keeps its own colour but fades along with the
    // text.
    const Color spriteAlpha{1.0f, 1.0f, 1.0f, color.a};
    for (std::size_t start = 0; start < quads.size();) {
        const TextureId texture = quads[start].texture;
        std::size_t end = start + 1;
        // The cap keeps one request within what a single batch holds; a longer run carries on in
        // the next pass.
        while (end < quads.size() && quads[end].texture == texture && end - start < c_MaxRun) {
            ++end;
        }
        DrawVertex* out = list.AppendQuads(space, texture, end - start).data();
        for (std::size_t i = start; i < end; ++i, out += 4) {
            const TextQuad& quad = quads[i];
            const Color drawn = quad.sprite ? Modulate(quad.color, spriteAlpha) : color;
            out[0] = {frame(quad.min), quad.uvMin, drawn};
            out[1] = {frame({quad.max.x, quad.min.y}), {quad.uvMax.x, quad.uvMin.y}, drawn};
            out[2] = {frame(quad.max), quad.uvMax, drawn};
            out[3] = {frame({quad.min.x, quad.max.y}), {quad.uvMin.x, quad.uvMax.y}, drawn};
        }
        start = end;
    }
}

} // namespace engine
