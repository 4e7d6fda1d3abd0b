#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// A picture to draw: a rectangle of a texture. Plain value; the texture lives in the
// TextureLibrary.
struct Sprite {
    TextureId texture = c_WhiteTexture;
    Vec2 uvMin{0.0f, 0.0f}; // bottom left
    Vec2 uvMax{1.0f, 1.0f}; // top right
    Vec2 pixelSize{1.0f, 1.0f};
    // Pixels along each edge that stay unstretched when the sprite is drawn 9-sliced (rounded
    // corners); 0 when the sprite is only ever stretched whole.
    float border = 0.0f;
};

// Draws `sprite` over [min, max] as nine pieces: the corners keep `cornerSize` (in the list's
// units), the edges stretch along one axis and the middle along both. The corners shrink
// together when the rectangle is smaller than two of them. For UI panels and buttons made of
// the "rounded" sprite.
void AddSlicedSprite(DrawList& list, DrawSpace space, const Sprite& sprite, Vec2 min, Vec2 max,
                     float z, Color color, float cornerSize);

} // namespace engine
