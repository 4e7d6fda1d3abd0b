#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float c_Pi = 3.14159265358979323846f;
inline constexpr float c_DegToRad = c_Pi / 180.0f;
inline constexpr float c_RadToDeg = 180.0f / c_Pi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// World units. In the level, x runs right, y up, and the camera looks along +z.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }

    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    // Component-wise product and quotient, as scales combine.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 Divide(Vec3 a, Vec3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    Vec3 Normalized() const;
};

// A half-line from `origin` along `direction` (any length; queries normalise it).
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

// A rotation. Angles are in degrees wherever the API takes Euler angles; Euler angles apply
// about z, then x, then y (so a pure z angle is the 2D rotation the game mostly uses).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat Identity() { return {}; }
    static Quat FromEuler(Vec3 degrees);
    static Quat AngleAxis(float degrees, Vec3 axis);
    // AngleAxis(degrees, {0, 0, 1}) to the bit, without normalising the axis: a 2D rotation.
    static Quat AngleZ(float degrees);
    // The shortest rotation taking direction `from` onto direction `to`.
    static Quat FromTo(Vec3 from, Vec3 to);
    static Quat Slerp(Quat a, Quat b, float t);
    Vec3 Euler() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    // Inline: every transform read and vertex placement goes through these two.
    Vec3 Rotate(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = 2.0f * Vec3::Cross(u, v);
        return v + w * t + Vec3::Cross(u, t);
    }

    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr bool operator==(Quat, Quat) = default;
};

// A colour with components in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
    // From 0xRRGGBB, opaque.
    static constexpr Color Hex(unsigned rgb) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline constexpr float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

} // namespace engine
