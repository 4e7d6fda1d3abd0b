/*
 * Cuts the target rectangle and the sprite's texture rectangle with four lines per axis each, then
 * adds one textured rectangle for every cell of the 3 × 3 grid that has an area.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

void AddSlicedSprite(DrawList& list, DrawSpace space, const Sprite& sprite, Vec2 min, Vec2 max,
                     float z, Color color, float cornerSize) {
    // Capped at half of each side so the inner cuts cannot cross: a 100 × 20 rectangle with
    // cornerSize 16 gets corners of 10, and its middle row, left without height, is skipped below.
    const float corner = std::min({cornerSize, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
    // The border as a share of the sprite's pixels, so shrunken corners still show the whole
    // corner picture.
    const Vec2 uvBorder{sprite.border / sprite.pixelSize.x * (sprite.uvMax.x - sprite.uvMin.x),
                        sprite.border / sprite.pixelSize.y * (sprite.uvMax.y - sprite.uvMin.y)};
    const float xs[4] = {min.x, min.x + corner, max.x - corner, max.x};
    const float ys[4] = {min.y, min.y + corner, max.y - corner, max.y};
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + uvBorder.x, sprite.uvMax.x - uvBorder.x,
                         sprite.uvMax.x};
    const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + uvBorder.y, sprite.uvMax.y - uvBorder.y,
                         sprite.uvMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column] >= xs[column + 1] || ys[row] >= ys[row + 1]) {
                continue;
            }
            list.AddRect(space, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, z, color,
                         sprite.texture, {us[column], vs[row]}, {us[column + 1], vs[row + 1]});
        }
    }
}

} // namespace engine
