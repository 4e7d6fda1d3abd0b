#pragma once

#include "engine/core/Math.h"

namespace engine {

// A point or direction in homogeneous coordinates (clip space).
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

// A 4×4 matrix acting on column vectors, stored column by column as OpenGL takes it:
// m[column * 4 + row]. Default-constructed it is the identity.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    // A view that maps a point in front of the camera to positive z: clip z is -1 at `nearZ`
    // and +1 at `farZ` along the view direction, as OpenGL clips.
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    Vec4 operator*(Vec4 v) const;
    // The point (w = 1) transformed and divided by the resulting w.
    Vec3 TransformPoint(Vec3 point) const;
};

} // namespace engine
