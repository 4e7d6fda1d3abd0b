#pragma once

// How far apart two drawn colours look, for the obstacle pictures: hue, a perceptual
// difference, and whether a ball reads over a colour it crosses.
#include "engine/core/Math.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "game/obstacles/ObstacleLook.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace measure {

inline engine::Color At(const engine::Pixels& pixels, engine::Vec3 screen) {
    const std::uint8_t* p = pixels.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

// Hue in degrees, 0 to 360.
inline float Hue(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 1e-4f) {
        return 0.0f;
    }
    float h = hi == c.r   ? std::fmod((c.g - c.b) / (hi - lo), 6.0f)
              : hi == c.g ? (c.b - c.r) / (hi - lo) + 2.0f
                          : (c.r - c.g) / (hi - lo) + 4.0f;
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

inline float HueDistance(engine::Color a, engine::Color b) {
    const float d = std::fabs(Hue(a) - Hue(b));
    return std::min(d, 360.0f - d);
}

// The CIE 1976 difference of two sRGB colours in L*a*b* (D65): about 2 is the least a person
// notices side by side, 25 and more reads as another colour.
inline float DeltaE(engine::Color a, engine::Color b) {
    auto lab = [](engine::Color c) {
        auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        const float red = linear(c.r);
        const float green = linear(c.g);
        const float blue = linear(c.b);
        auto f = [](float t) {
            return t > 216.0f / 24389.0f ? std::cbrt(t) : (24389.0f / 27.0f * t + 16.0f) / 116.0f;
        };
        const float x = f((0.4124f * red + 0.3576f * green + 0.1805f * blue) / 0.95047f);
        const float y = f(0.2126f * red + 0.7152f * green + 0.0722f * blue);
        const float z = f((0.0193f * red + 0.1192f * green + 0.9505f * blue) / 1.08883f);
        return engine::Vec3{116.0f * y - 16.0f, 500.0f * (x - y), 200.0f * (y - z)};
    };
    const engine::Vec3 p = lab(a);
    const engine::Vec3 q = lab(b);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                     (p.z - q.z) * (p.z - q.z));
}

// A ball of the template's size (diameter 1) drawn at `centre`, as seen along the ray from
// its centre in `direction` (a unit vector): its body just off the centre (clear of the
// highlight), what lies just past it (`under`), and the pixel of its edge that stands out most
// from that.
struct BallSeen {
    engine::Color body;
    engine::Color edge;
    engine::Color under;
};

inline BallSeen SeeBall(const engine::Pixels& pixels, const engine::Camera& camera,
                        engine::Vec3 centre, engine::Vec3 direction = {0.0f, -1.0f, 0.0f}) {
    auto at = [&](engine::Vec3 world) { return At(pixels, camera.WorldToScreenPoint(world)); };
    const engine::Color under = at(centre + direction * 0.7f);
    BallSeen seen{at(centre + engine::Vec3{0.12f, -0.12f, 0.0f}), under, under};
    for (float r = 0.38f; r <= 0.6f; r += 0.01f) {
        const engine::Color c = at(centre + direction * r);
        if (ObstacleLook::Contrast(c, under) > ObstacleLook::Contrast(seen.edge, under)) {
            seen.edge = c;
        }
    }
    return seen;
}

// Empty when a ball reads over what lies under it: its outline at 3:1 or more against it, and
// its body not melting into it (another hue, 25 degrees or more apart, or 2:1 in lightness).
// Else what fails.
inline std::string BallReads(const BallSeen& ball) {
    const engine::Color under = ball.under;
    std::string failure;
    if (ObstacleLook::Contrast(ball.edge, under) < 3.0f) {
        failure += "outline " + std::to_string(ObstacleLook::Contrast(ball.edge, under)) + ":1; ";
    }
    if (HueDistance(ball.body, under) < 25.0f && ObstacleLook::Contrast(ball.body, under) < 2.0f) {
        failure += "body hue " + std::to_string(HueDistance(ball.body, under)) + " degrees at " +
                   std::to_string(ObstacleLook::Contrast(ball.body, under)) + ":1";
    }
    return failure;
}

} // namespace measure
