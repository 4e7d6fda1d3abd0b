/*
 * Vector normalisation and the quaternion conversions behind rotations. Everything that builds a
 * rotation from angles works with half angles, and FromEuler and Euler share one axis order, so
 * changing it in one means changing the other.
 */
#include "engine/core/Math.h"

namespace engine {

Vec3 Vec3::Normalized() const {
    const float length = Length();
    return length > 0.0f ? *this * (1.0f / length) : Vec3{};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    const float half = degrees * c_DegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::AngleZ(float degrees) {
    const float half = degrees * c_DegToRad * 0.5f;
    const float s = std::sin(half);
    // 0 · s rather than 0: the same signed zeros as AngleAxis.
    return {0.0f * s, 0.0f * s, s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 degrees) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Quat Quat::FromTo(Vec3 from, Vec3 to) {
    const Vec3 a = from.Normalized();
    const Vec3 b = to.Normalized();
    const float d = Vec3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) {
        return Identity();
    }
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to `a`.
        Vec3 axis = Vec3::Cross({1, 0, 0}, a);
        if (axis.Length() < 1e-6f) {
            axis = Vec3::Cross({0, 1, 0}, a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vec3 c = Vec3::Cross(a, b);
    // With d the cosine of the angle, s is twice the cosine of its half, and c / s has the sine of
    // the half as its length. At 90 degrees d is 0, s about 1.414 and w about 0.707.
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return {c.x / s, c.y / s, c.z / s, s * 0.5f};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Closer than this, sine nears zero and the division loses precision, so the linear weights
    // stay and the normalisation below restores unit length.
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Vec3 Quat::Euler() const {
    // Inverse of FromEuler (y * x * z order), in degrees within [0, 360).
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    // asin covers only -90 to 90, so angles may come back as an equivalent set: (100, 0, 0) reads
    // as (80, 180, 180).
    float ex = std::asin(sinX);
    float ey;
    float ez;
    if (std::abs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis; z is fixed at 0 and y
        // takes the whole turn.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = std::fmod(radians * c_RadToDeg, 360.0f);
        if (degrees < 0.0f) {
            degrees += 360.0f;
        }
        // A tiny negative angle such as -0.0001 would otherwise read as almost 360.
        return degrees >= 359.9995f ? 0.0f : degrees;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

} // namespace engine
