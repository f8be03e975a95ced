/*
 * Builds and combines 4x4 transforms for column vectors, from object placement through to
 * projection into clip space. The factories start from the identity that a default matrix holds
 * and overwrite the cells they need. Products apply the right-hand matrix first, so a full chain
 * reads projection * view * model. Points and directions go through the same Vec4 product and
 * differ only in the w they enter with.
 */
#pragma once

#include <array>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace engine {

// Column-major 4x4 matrix (m[column * 4 + row]), as OpenGL expects it.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    // The column picks the group of four, so At(0, 3), the x translation, is m[12].
    constexpr float& At(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    constexpr float At(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    static Mat4 Translation(const Vec3& t) {
        Mat4 r;
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }
    static Mat4 Scaling(const Vec3& s) {
        Mat4 r;
        r.At(0, 0) = s.x;
        r.At(1, 1) = s.y;
        r.At(2, 2) = s.z;
        return r;
    }
    // Expects a unit quaternion; another length would bring scaling and skew into the result. A
    // quarter turn about y has y = w = 0.7071, which gives At(0, 2) = 1 and At(2, 0) = -1, so +z
    // turns to +x and +x to -z.
    static Mat4 Rotation(const Quat& q) {
        Mat4 r;
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        r.At(0, 0) = 1 - 2 * (yy + zz);
        r.At(0, 1) = 2 * (xy - wz);
        r.At(0, 2) = 2 * (xz + wy);
        r.At(1, 0) = 2 * (xy + wz);
        r.At(1, 1) = 1 - 2 * (xx + zz);
        r.At(1, 2) = 2 * (yz - wx);
        r.At(2, 0) = 2 * (xz - wy);
        r.At(2, 1) = 2 * (yz + wx);
        r.At(2, 2) = 1 - 2 * (xx + yy);
        return r;
    }
    // Gives the same matrix as Translation(t) * Rotation(q) * Scaling(s) without the two full
    // products.
    static Mat4 TRS(const Vec3& t, const Quat& q, const Vec3& s) {
        Mat4 r = Rotation(q);
        for (int row = 0; row < 3; ++row) {
            // Each column is the image of one local axis, so scaling whole columns applies the
            // scale before the rotation. Scaling rows instead would stretch along the parent's
            // axes.
            r.At(row, 0) *= s.x;
            r.At(row, 1) *= s.y;
            r.At(row, 2) *= s.z;
        }
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }
    // Left-handed perspective (the camera looks along its +z), depth mapped to GL's -1..1.
    static Mat4 PerspectiveLH(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
        Mat4 r;
        const float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
        // Clears the identity diagonal; a 1 left at (3, 3) would be added to w and spoil the
        // perspective divide.
        r.m.fill(0.0f);
        r.At(0, 0) = f / aspect;
        r.At(1, 1) = f;
        // These two terms send the near plane to -1 and the far plane to 1 after the divide by w.
        // With near 1 and far 3 they are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3. The
        // planes must differ, or the divisor is 0.
        r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
        // Copies view-space z into w, so distant points shrink when divided.
        r.At(3, 2) = 1.0f;
        return r;
    }
    // Maps each range linearly to -1..1 and leaves w at 1, so size does not depend on depth. With
    // near 0 and far 10 the depth terms are 0.2 and -1, which puts z = 5 at 0. The two bounds of
    // each pair must differ.
    static Mat4 OrthographicLH(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
        Mat4 r;
        r.At(0, 0) = 2.0f / (right - left);
        r.At(1, 1) = 2.0f / (top - bottom);
        r.At(2, 2) = 2.0f / (farPlane - nearPlane);
        r.At(0, 3) = -(right + left) / (right - left);
        r.At(1, 3) = -(top + bottom) / (top - bottom);
        r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
        return r;
    }

    Mat4 operator*(const Mat4& o) const {
        // The result is built in its own matrix, so assigning the product back to one of its
        // operands works.
        Mat4 r;
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, col);
                r.At(row, col) = sum;
            }
        }
        return r;
    }
    Vec4 operator*(const Vec4& v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
                At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
                At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
    }
    Vec3 TransformPoint(const Vec3& p) const {
        // w = 1 lets the translation column take part. The resulting w is dropped without a
        // divide, so use the Vec4 product for a projection matrix.
        const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1.0f};
        return {r.x, r.y, r.z};
    }
    Vec3 TransformVector(const Vec3& v) const {
        // w = 0 cancels the translation, leaving rotation and scale; the length of `v` changes
        // with the scale.
        const Vec4 r = *this * Vec4{v.x, v.y, v.z, 0.0f};
        return {r.x, r.y, r.z};
    }
    Mat4 Transposed() const {
        Mat4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) r.At(row, col) = At(col, row);
        return r;
    }
    // General inverse; a singular matrix gives the identity.
    Mat4 Inverse() const;
};

// Computes the adjugate, the transposed matrix of cofactors, and divides it by the determinant.
// The index pattern suits row-major and column-major storage alike, because the inverse of a
// transpose is the transpose of the inverse.
inline Mat4 Mat4::Inverse() const {
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands the determinant along four elements of `a`, reusing cofactors already computed
    // above.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute and the determinant shrinks with the cube of a uniform scale: 0.01
    // gives 1e-6 and still inverts, while 0.00001 gives 1e-15 and returns the identity.
    if (std::fabs(det) < 1e-12f) return Identity();
    Mat4 r;
    for (std::size_t i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
