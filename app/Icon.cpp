/*
 * Paints the icon in memory by stacking tinted masks on a transparent square RGBA buffer. DrawIcon
 * places each shape by fractions of the side length, and Stamp blends it over what is already
 * there, so the calls run from back to front: tile, bucket, balls.
 */
#include "app/Icon.h"

#include "engine/render/ProceduralSprites.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb c_Sky{0.56f, 0.83f, 1.0f};
constexpr Rgb c_Teal{0.17f, 0.6f, 0.55f};
constexpr Rgb c_Pink{0.93f, 0.27f, 0.44f};

// Lays a white mask (a procedural sprite) over `icon` at (left, top), tinted.
void Stamp(engine::Pixels& icon, const engine::Image& mask, int left, int top, Rgb tint) {
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const int ix = left + x;
            const int iy = top + y;
            if (ix < 0 || iy < 0 || ix >= icon.width || iy >= icon.height) {
                continue;
            }
            const float alpha =
                mask.pixels[static_cast<std::size_t>((y * mask.width + x) * 4 + 3)] / 255.0f;
            std::uint8_t* out = &icon.rgba[static_cast<std::size_t>((iy * icon.width + ix) * 4)];
            const float under = out[3] / 255.0f;
            // Colours are stored unmultiplied by alpha, hence the division by `total` below.
            // Half-opaque tint over an empty pixel gives total 0.5 and the full tint, not a
            // darkened one.
            const float total = alpha + under * (1.0f - alpha);
            const float colour[3] = {tint.r, tint.g, tint.b};
            for (int c = 0; c < 3; ++c) {
                const float below = out[c] / 255.0f;
                const float mixed =
                    total > 0.0f ? (colour[c] * alpha + below * under * (1.0f - alpha)) / total
                                 : 0.0f;
                out[c] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            out[3] = static_cast<std::uint8_t>(total * 255.0f + 0.5f);
        }
    }
}

} // namespace

engine::Pixels DrawIcon(int size) {
    engine::Pixels icon;
    icon.width = size;
    icon.height = size;
    icon.rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
    const auto part = [size](float share) { return static_cast<int>(share * size); };

    Stamp(icon, engine::procedural::RoundedRect(size, size * 0.2f), 0, 0, c_Sky);
    // The bucket: a floor and two walls.
    const engine::Image bar = engine::procedural::RoundedRect(part(0.08f), part(0.03f));
    // part() truncates, so `size` must be large enough for a step of at least one pixel, or the
    // loop would not advance. At 256, x runs from 66 to 166 in steps of 5, and the 20-pixel bars
    // overlap into one floor.
    for (int x = part(0.26f); x <= part(0.66f); x += part(0.02f)) {
        Stamp(icon, bar, x, part(0.74f), c_Teal);
    }
    for (int y = part(0.5f); y <= part(0.74f); y += part(0.02f)) {
        Stamp(icon, bar, part(0.26f), y, c_Teal);
        Stamp(icon, bar, part(0.66f), y, c_Teal);
    }
    // The balls, falling in.
    const engine::Image ball = engine::procedural::Disc(part(0.16f));
    Stamp(icon, ball, part(0.42f), part(0.12f), c_Pink);
    Stamp(icon, ball, part(0.32f), part(0.32f), c_Pink);
    Stamp(icon, ball, part(0.5f), part(0.56f), c_Pink);
    return icon;
}
