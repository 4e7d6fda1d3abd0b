#pragma once

#include "engine/render/Image.h"

// The pictures of the named sprites (see SpriteLibrary), painted in code with anti-aliased
// edges. Each is square unless said otherwise, `size` pixels a side, with a transparent
// margin of at least one pixel so that neighbours in an atlas never bleed in.
namespace engine::procedural {

// An opaque white square (sampled at its centre by untextured shapes).
Image White(int size);
// A white disc.
Image Disc(int size);
// A white ring, `thickness` pixels wide.
Image Ring(int size, float thickness);
// A white rounded rectangle with corners of `radius` pixels.
Image RoundedRect(int size, float radius);
// A white five-pointed star, one point up.
Image Star(int size);
// A golden coin: a dark rim, a face with an engraved ring, and a highlight at the top left.
Image Coin(int size);
// A white glow, opaque at the centre and fading smoothly to nothing at the edge.
Image SoftGlow(int size);

} // namespace engine::procedural
