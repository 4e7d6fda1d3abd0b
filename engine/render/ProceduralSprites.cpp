/*
 * Computes small pictures pixel by pixel from distance formulas. Each public function works out
 * its shape's dimensions from the size and hands Paint a function from a centred position, y up,
 * to a straight colour. For the shapes with an outline that function takes a signed distance and
 * turns it into alpha through Coverage; the coin stacks several such layers with Over. Paint alone
 * premultiplies, so shading and layering must stay in straight colours. Nothing is kept between
 * calls.
 */
#include "engine/render/ProceduralSprites.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::procedural {

namespace {

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) at the
// pixel's centre is `distance`: a one-pixel ramp across the edge.
float Coverage(float distance) {
    // Half covered right on the edge, full from half a pixel inside, nothing from half a pixel
    // outside.
    return Clamp01(0.5f - distance);
}

std::uint8_t Byte(float value) {
    // Clamping first keeps the narrowing cast in range; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0f));
}

// Paints every pixel from its centre's coordinates relative to the picture's centre, the
// colour straight (not premultiplied).
Image Paint(int size, const std::function<Color(Vec2)>& shade) {
    Image image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel moves from corner to centre: at size 4 the coordinates are -1.5,
            // -0.5, 0.5 and 1.5, symmetric about zero.
            const Color c =
                shade({static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half});
            std::uint8_t* pixel = image.At(x, y);
            pixel[0] = Byte(c.r * c.a);
            pixel[1] = Byte(c.g * c.a);
            pixel[2] = Byte(c.b * c.a);
            pixel[3] = Byte(c.a);
        }
    }
    return image;
}

Color White(float alpha) {
    return {1.0f, 1.0f, 1.0f, alpha};
}

// `top` painted over `bottom`, straight colours.
Color Over(Color top, Color bottom) {
    // Only what `top` lets through counts from `bottom`: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75.
    const float a = top.a + bottom.a * (1.0f - top.a);
    // With both layers transparent, mix would divide by zero.
    if (a <= 0.0f) {
        return {0, 0, 0, 0};
    }
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1.0f - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// The ramp ends half a pixel beyond this radius. At size 64 it is 30.5, so alpha reaches zero at
// 31, short of the outermost pixel centres at 31.5.
float Radius(int size) {
    return static_cast<float>(size) * 0.5f - 1.5f;
}

// Signed distance from `p` to a polygon given in order (either winding).
float PolygonDistance(Vec2 p, const Vec2* points, int count) {
    float nearest = 1e30f;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Vec2 a = points[j];
        const Vec2 b = points[i];
        const Vec2 edge = b - a;
        const Vec2 toP = p - a;
        // Position along the edge of the point nearest to `p`, clamped to its ends. Neighbouring
        // points must differ, or this divides zero by zero.
        const float t =
            Clamp01((toP.x * edge.x + toP.y * edge.y) / (edge.x * edge.x + edge.y * edge.y));
        nearest = std::min(nearest, (toP - edge * t).Length());
        // Even-odd test: each edge crossed by a ray from `p` towards positive x flips `inside`.
        // The first condition also ensures that b.y - a.y is not zero in the second.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * edge.x) {
            inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

} // namespace

Image White(int size) {
    return Paint(size, [](Vec2) { return White(1.0f); });
}

Image Disc(int size) {
    const float radius = Radius(size);
    return Paint(size, [radius](Vec2 p) { return White(Coverage(p.Length() - radius)); });
}

Image Ring(int size, float thickness) {
    const float outer = Radius(size);
    const float inner = outer - thickness;
    return Paint(size, [outer, inner](Vec2 p) {
        const float r = p.Length();
        // The larger of the two distances is negative only between both circles, which cuts the
        // hole out of the disc.
        return White(Coverage(std::max(r - outer, inner - r)));
    });
}

Image RoundedRect(int size, float radius) {
    // At size 64 the sides lie at 31, on a pixel boundary: centres at 30.5 are fully covered and
    // those at 31.5 not at all, so straight sides stay sharp.
    const float half = static_cast<float>(size) * 0.5f - 1.0f;
    return Paint(size, [half, radius](Vec2 p) {
        // Distance to a box shrunk by the radius, less the radius.
        const float qx = std::abs(p.x) - (half - radius);
        const float qy = std::abs(p.y) - (half - radius);
        const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
        // Keeps the distance falling towards the middle; without it a radius of 0 would leave the
        // whole interior at distance 0, half covered.
        const float inside = std::min(std::max(qx, qy), 0.0f);
        return White(Coverage(outside + inside - radius));
    });
}

Image Star(int size) {
    const float outer = Radius(size);
    const float inner = outer * 0.45f;
    Vec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step, tips and notches alternating.
        const float angle = c_Pi * 0.5f + static_cast<float>(i) * c_Pi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points[i] = {std::cos(angle) * r, std::sin(angle) * r};
    }
    // The star's centre sits a little low so that its points fill the square evenly.
    const float drop = outer * 0.1f;
    // Adding `drop` to the sample position moves the star down: its top tip lands at 0.9 of
    // `outer` and its lowest tips at about -0.91. Capturing `points` by reference is fine because
    // Paint finishes before returning.
    return Paint(size, [&points, drop](Vec2 p) {
        return White(Coverage(PolygonDistance({p.x, p.y + drop}, points, 10)));
    });
}

Image Coin(int size) {
    const float radius = Radius(size);
    const Color rim = Color::Hex(0xC7861A);
    const Color faceTop = Color::Hex(0xFFD95A);
    const Color faceBottom = Color::Hex(0xF2A922);
    const Color engraving = Color::Hex(0xD99116);
    return Paint(size, [=](Vec2 p) {
        const float r = p.Length();
        Color c = WithAlpha(rim, Coverage(r - radius));
        const float face = radius * 0.84f;
        // Runs from 0 at the bottom of the face to 1 at its top, blending the two face colours
        // vertically.
        const float shade = Clamp01(0.5f + p.y / (2.0f * face));
        c = Over(WithAlpha(Color::Lerp(faceBottom, faceTop, shade), Coverage(r - face)), c);
        const float ringOuter = radius * 0.66f;
        const float ringInner = radius * 0.58f;
        c = Over(WithAlpha(engraving, Coverage(std::max(r - ringOuter, ringInner - r))), c);
        // An oval shine towards the top left of the face.
        const Vec2 shine{(p.x + radius * 0.32f) / (radius * 0.30f),
                         (p.y - radius * 0.38f) / (radius * 0.16f)};
        const float glow = Clamp01(1.0f - shine.Length());
        // Squaring concentrates the shine at its middle, and the face's coverage keeps it off the
        // rim.
        c = Over(White(0.75f * glow * glow * Coverage(r - face)), c);
        return c;
    });
}

Image SoftGlow(int size) {
    const float radius = Radius(size);
    return Paint(size, [radius](Vec2 p) {
        const float t = Clamp01(1.0f - p.Length() / radius);
        // Smoothstep, flat at both ends so that neither centre nor rim shows a crease: t = 0.25
        // gives about 0.16, t = 0.5 gives 0.5.
        return White(t * t * (3.0f - 2.0f * t));
    });
}

} // namespace engine::procedural
