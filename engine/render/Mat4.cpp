/*
 * Fills projection matrices and multiplies them with each other and with vectors. Both projections
 * start from the default identity and overwrite the entries they need; TransformPoint adds the
 * division by w to the vector product.
 */
#include "engine/render/Mat4.h"

namespace engine {

Mat4 Mat4::Perspective(float verticalFovDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(verticalFovDegrees * c_DegToRad * 0.5f);
    Mat4 p;
    p.At(0, 0) = f / aspect;
    p.At(1, 1) = f;
    // With nearZ 1 and farZ 3 this entry is 2 and the next -3: z = 1 gives -1 / 1 = -1 and z = 3
    // gives 3 / 3 = 1.
    p.At(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.At(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    p.At(3, 2) = 1.0f;
    // Clears the identity's 1, or w would be z + 1 instead of z.
    p.At(3, 3) = 0.0f;
    return p;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 p;
    p.At(0, 0) = 2.0f / (right - left);
    p.At(1, 1) = 2.0f / (top - bottom);
    p.At(2, 2) = 2.0f / (farZ - nearZ);
    p.At(0, 3) = -(right + left) / (right - left);
    p.At(1, 3) = -(top + bottom) / (top - bottom);
    p.At(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return p;
}

// The product applies `b` first, then `a`.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, column);
            }
            product.At(row, column) = sum;
        }
    }
    return product;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

Vec3 Mat4::TransformPoint(Vec3 point) const {
    const Vec4 clip = *this * Vec4{point.x, point.y, point.z, 1.0f};
    // A w of zero has no finite quotient, so the coordinates are then returned undivided.
    const float inverseW = clip.w != 0.0f ? 1.0f / clip.w : 1.0f;
    return {clip.x * inverseW, clip.y * inverseW, clip.z * inverseW};
}

} // namespace engine
