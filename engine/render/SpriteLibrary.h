#pragma once

#include "engine/render/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sprites the game draws, painted in code and packed into one mipmapped atlas
// texture (so shapes, trails and sprites can share a batch):
//   "white"    an opaque white square
//   "circle"   an anti-aliased white disc
//   "ring"     a white ring, a tenth of its diameter thick
//   "rounded"  a white rounded rectangle, 9-slice ready (border = its corner)
//   "star"     a white five-pointed star
//   "coin"     a golden coin with a rim and a highlight
//   "soft"     a white radial glow that fades to nothing
// White sprites take their colour from the renderer's tint.
//
// Process-wide; the atlas is laid out and added to the TextureLibrary on first use, and painted
// the first time its image is read (its first upload), so a headless run never paints it.
class SpriteLibrary {
public:
    // The sprite of that name; asserts that it exists.
    static const Sprite& Get(std::string_view name);
    // The sprite of that name, or null (for names that come from data, such as text tags).
    static const Sprite* Find(std::string_view name);
    static std::vector<std::string> GetNames();
    // Where untextured geometry samples the atlas: the centre of "white". Drawing with this
    // texture coordinate and GetAtlas() shows the vertex colour alone.
    static Vec2 GetWhiteUv();
    static TextureId GetAtlas();
};

} // namespace engine
