#pragma once

#include "engine/core/Math.h"

#include <cmath>
#include <optional>

namespace engine {

// A 2D affine map p ↦ (a·x + c·y + tx, b·x + d·y + ty): how a UI element's layout coordinates
// reach its canvas (the scales and rotations of it and its ancestors about their pivots), and
// the canvas reaches the screen.
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Affine2 Scale(float s) { return {s, 0.0f, 0.0f, s, 0.0f, 0.0f}; }
    // Scales by `scale` and then turns by `degrees` (counter-clockwise), both about `pivot`.
    static Affine2 AboutPivot(Vec2 pivot, Vec2 scale, float degrees) {
        const float radians = degrees * c_DegToRad;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        Affine2 m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0.0f, 0.0f};
        m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
        m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
        return m;
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // Empty when the map squashes the plane (a zero scale): nothing maps back.
    std::optional<Affine2> Inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) {
            return std::nullopt;
        }
        const float ia = d / det;
        const float ib = -b / det;
        const float ic = -c / det;
        const float id = a / det;
        return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    friend constexpr bool operator==(const Affine2&, const Affine2&) = default;

    // `outer` after `inner`.
    friend Affine2 operator*(const Affine2& outer, const Affine2& inner) {
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                outer.a * inner.tx + outer.c * inner.ty + outer.tx,
                outer.b * inner.tx + outer.d * inner.ty + outer.ty};
    }
};

} // namespace engine
